/*
 * Shows the chosen quests as rows and offers one button to collect them together. BuildMenu
 * attaches the refresh and button listeners before the first build, and CloseMenu takes both off
 * again. Update handles rebuilds and decides in every frame whether the button shows.
 */
#include "src/quests/FullScreenSubMenuQuests.h"

#include "src/audio/AudioManager.h"
#include "src/core/ConnectionManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/online/BaaSManager.h"
#include "src/quests/QuestEntryUI.h"
#include "src/quests/QuestManager.h"

namespace Caramora {

void FullScreenSubMenuQuests::BuildMenu() {
    Listen(EventNames::m_RefreshQuestUI);
    PinHeader(m_header.Get());
    if (auto* button = m_collectAllButton.Get())
        m_collectAllListener = button->onClick.AddListener([this] { CollectAllPressed(); });
    BuildList();
}

void FullScreenSubMenuQuests::CloseMenu() {
    StopListening();
    if (auto* button = m_collectAllButton.Get()) button->onClick.RemoveListener(m_collectAllListener);
}

std::vector<Quest> FullScreenSubMenuQuests::ShownQuests(const QuestManager& quests) {
    // Two passes put achieved quests in front. The limit applies to the second pass alone: seven
    // achieved quests give seven rows, while three leave room for at most two under way.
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
        eng::Object* row = SpawnRow(m_entryPrefab, "quest entry", q.m_uid);
        // A row that failed to spawn or has no QuestEntryUI is skipped, and the remaining quests
        // still get theirs.
        if (QuestEntryUI* entry = row ? row->GetComponent<QuestEntryUI>() : nullptr) entry->SetInformation(q);
    }
}

void FullScreenSubMenuQuests::Update() {
    RebuildIfAsked();
    const QuestManager* quests = GlobalController::QuestManager();
    const BaaSManager* backend = GlobalController::BaaSManager();
    // A missing manager hides the button, as does a single ready quest.
    const bool offered = quests && backend && backend->IsClientLoggedIn() &&
                         Orlu::ConnectionManager::IsConnected() && quests->QuestsReadyToCollectCount() > 1;
    if (auto* button = m_collectAllButton.Get()) button->gameObject().SetActive(offered);
}

void FullScreenSubMenuQuests::CollectAllPressed() {
    if (AudioManager* audio = GlobalController::AudioManager()) audio->PlaySFXUI(SoundClips::UiCollectReward);
    if (QuestManager* quests = GlobalController::QuestManager()) quests->CollectAllCompletedQuests();
}

}  // namespace Caramora
