#include "src/quests/FullScreenSubMenuQuests.h"

#include "engine/core/Runtime.h"
#include "src/audio/AudioManager.h"
#include "src/core/ConnectionManager.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/online/BaaSManager.h"
#include "src/quests/QuestEntryUI.h"
#include "src/quests/QuestManager.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;

}  // namespace

void FullScreenSubMenuQuests::BuildMenu() {
    EventManager::Instance().RegisterListener(EventNames::m_RefreshQuestUI,
                                              EventCallback(this, &FullScreenSubMenuQuests::RefreshRequested));
    m_listening = true;
    PinHeader(m_header.Get());
    if (auto* button = m_collectAllButton.Get())
        m_collectAllListener = button->onClick.AddListener([this] { CollectAllPressed(); });
    BuildList();
}

void FullScreenSubMenuQuests::CloseMenu() {
    if (m_listening)
        EventManager::Instance().UnregisterListener(EventNames::m_RefreshQuestUI,
                                                    EventCallback(this, &FullScreenSubMenuQuests::RefreshRequested));
    m_listening = false;
    if (auto* button = m_collectAllButton.Get()) button->onClick.RemoveListener(m_collectAllListener);
}

std::vector<Quest> FullScreenSubMenuQuests::ShownQuests(const QuestManager& quests) {
    std::vector<Quest> shown;
    for (const Quest& q : quests.GetQuests())
        if (quests.GetStatus(q) == QuestStatus::Achieved) shown.push_back(q);
    for (const Quest& q : quests.GetQuests())
        if (shown.size() < kShownQuests && quests.GetStatus(q) == QuestStatus::MetPreRequirements)
            shown.push_back(q);
    return shown;
}

void FullScreenSubMenuQuests::BuildList() {
    const QuestManager* quests = GlobalController::QuestManager();
    if (!quests) return;
    if (!m_entryPrefab) return eng::Log::Error("Prefab not found: quest entry");
    for (const Quest& q : ShownQuests(*quests)) {
        eng::Object* row = Spawn(&m_entryPrefab, "quest entry", gameObject(), q.m_uid);
        if (QuestEntryUI* entry = row ? row->GetComponent<QuestEntryUI>() : nullptr) entry->SetInformation(q);
        if (row) m_rows.emplace_back(row);
    }
}

void FullScreenSubMenuQuests::ClearList() {
    for (eng::Handle<eng::Object>& row : m_rows)
        if (eng::Object* object = row.Get()) eng::Runtime::Get().Destroy(*object);
    m_rows.clear();
}

void FullScreenSubMenuQuests::Update() {
    if (m_refresh) {
        m_refresh = false;
        ClearList();
        BuildList();
    }
    const QuestManager* quests = GlobalController::QuestManager();
    const BaaSManager* backend = GlobalController::BaaSManager();
    const bool offered = quests && backend && backend->IsClientLoggedIn() && Orlu::ConnectionManager::IsConnected() &&
                         quests->QuestsReadyToCollectCount() > 1;
    if (auto* button = m_collectAllButton.Get()) button->gameObject().SetActive(offered);
}

void FullScreenSubMenuQuests::CollectAllPressed() {
    if (AudioManager* audio = GlobalController::AudioManager()) audio->PlaySFXUI(SoundClips::UiCollectReward);
    if (QuestManager* quests = GlobalController::QuestManager()) quests->CollectAllCompletedQuests();
}

}  // namespace Caramora
