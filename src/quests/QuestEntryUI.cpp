/*
 * Draws one quest from a private copy and passes a press of its button on as a collect action.
 * Title, rewards and progress bar are redrawn only by SetInformation() and RefreshUI(), while the
 * parts that depend on status or connection are redone at every Update(). The status is looked up
 * in the quest manager each time, so the copy does not have to be renewed when it changes.
 */
#include "src/quests/QuestEntryUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "src/audio/AudioManager.h"
#include "src/core/ConnectionManager.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/economy/CurrencyManager.h"
#include "src/online/BaaSManager.h"
#include "src/quests/QuestActions.h"
#include "src/quests/QuestManager.h"

namespace Caramora {
namespace {

bool Online() {
    const BaaSManager* backend = GlobalController::BaaSManager();
    // Either one is enough: with no backend or no login, a plain connection still counts as
    // online.
    return (backend && backend->IsClientLoggedIn()) || Orlu::ConnectionManager::IsConnected();
}

}  // namespace

void QuestEntryUI::Start() {
    if (auto* button = m_collectButton.Get())
        m_collectListener = button->onClick.AddListener([this] { CollectPressed(); });
}

void QuestEntryUI::OnDestroy() {
    // The listener captures this, so it has to leave the button before the entry goes.
    if (auto* button = m_collectButton.Get()) button->onClick.RemoveListener(m_collectListener);
}

void QuestEntryUI::SetInformation(const Quest& quest) {
    m_ready = true;
    m_quest = quest;
    RefreshUI();
}

void QuestEntryUI::RefreshUI() {
    if (!m_ready) return;
    // The order matters: the static part may switch the progress bar on, and the dynamic part then
    // hides it for an achieved quest.
    RefreshStatic();
    RefreshDynamic();
}

std::string QuestEntryUI::RewardLine(const std::string& soft, int hard) {
    if (hard <= 0) return fmt::format("{0}  {1}", "<sprite=1>", soft);
    return fmt::format("{0}  {1}   {2}  {3}", "<sprite=1>", soft, "\n<sprite=0>", hard);
}

void QuestEntryUI::RefreshStatic() {
    const QuestManager* quests = GlobalController::QuestManager();
    if (!quests) return;
    QuestText title;
    if (quests->GenerateQuestString(&m_quest, title))
        if (auto* text = m_title.Get()) text->text = title.Translated();
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    const double soft = m_quest.GetSoftCurrencyReward();
    if (auto* text = m_subinfo.Get())
        text->text =
            RewardLine(wallet ? wallet->ConvertCurrencyToStringShortID(soft) : fmt::format("{}", soft),
                       m_quest.GetHardCurrencyReward());
    std::string progress;
    double fraction = 0;
    const bool bar = quests->CanDisplaySuccessConditionProgress(&m_quest) &&
                     quests->GenerateSuccessConditionVisualData(&m_quest, progress, fraction);
    if (auto* container = m_progressBar.Get()) container->SetActive(bar);
    if (!bar) return;
    if (auto* fill = m_progressFill.Get())
        fill->fillAmount = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
    if (auto* text = m_progressTitle.Get()) text->text = progress;
}

void QuestEntryUI::RefreshDynamic() {
    const QuestManager* quests = GlobalController::QuestManager();
    if (!m_ready || !quests) return;
    // An achieved quest returns here, so the lines below only serve a quest that is not ready to
    // collect.
    if (quests->GetStatus(m_quest) == QuestStatus::Achieved) return ShowCollect(Online());
    if (auto* info = m_rewardInfo.Get()) info->SetActive(true);
    if (auto* marker = m_statusImage.Get()) marker->SetActive(false);
    if (auto* button = m_collectButton.Get()) {
        button->gameObject().SetActive(false);
        button->interactable = false;
    }
}

void QuestEntryUI::ShowCollect(bool online) {
    if (auto* bar = m_progressBar.Get()) bar->SetActive(false);
    if (auto* button = m_collectButton.Get()) {
        button->gameObject().SetActive(true);
        // Offline the button stays visible but cannot be pressed, and its text and the marker show
        // why.
        button->interactable = online;
    }
    if (auto* marker = m_statusImage.Get()) marker->SetActive(!online);
    if (auto* info = m_rewardInfo.Get()) info->SetActive(online);
    if (auto* text = m_collectButtonText.Get())
        text->text =
            Orlu::Utils::TranslationOrKey(online ? "QUESTS/BUTTON/COLLECT" : "QUESTS/BUTTON/NO_INTERNET");
}

void QuestEntryUI::CollectPressed() {
    if (AudioManager* audio = GlobalController::AudioManager()) audio->PlaySFXUI(SoundClips::UiCollectReward);
    // The action goes by uid and checks the status again, so a second press after the quest is
    // collected pays nothing.
    CollectQuestAction(GlobalController::QuestManager(), m_quest.m_uid).Apply();
}

}  // namespace Caramora
