/*
 * Polls the quest manager and redraws the widget from a private copy of the top quest. The button
 * acts on that same copy, so a press concerns the quest last looked up.
 */
#include "src/quests/CurrentQuestUI.h"

#include <algorithm>

#include "src/core/GlobalController.h"
#include "src/quests/QuestManager.h"

namespace Caramora {

void CurrentQuestUI::Start() {
    if (auto* button = m_button.Get())
        m_buttonListener = button->onClick.AddListener([this] { CurrentQuestButtonPressed(); });
    // Draws at once instead of leaving the widget unset until the timer fires.
    UpdateQuestUI();
    InvokeRepeating(
        kUpdateTimer, [this] { UpdateQuestUI(); }, kUpdateInterval, kUpdateInterval);
}

void CurrentQuestUI::OnDestroy() {
    if (auto* button = m_button.Get()) button->onClick.RemoveListener(m_buttonListener);
}

void CurrentQuestUI::UpdateQuestUI() {
    const QuestManager* quests = GlobalController::QuestManager();
    if (!quests) return;
    const Quest* top = quests->GetTopQuestWhichHasntBeenCompleted();
    // Copied by value, so the pointer passed on later does not depend on the manager's own
    // storage.
    m_topQuest = top ? std::optional<Quest>(*top) : std::nullopt;
    const Quest* shown = m_topQuest ? &*m_topQuest : nullptr;
    QuestText title;
    // A kind without a title stops this look; the next one tries again.
    if (!quests->GenerateQuestString(shown, title)) return;
    if (auto* text = m_title.Get()) text->text = title.Translated();
    std::string progress;
    double fraction = 0;
    // Evaluated left to right: with no quest, or a kind without progress, the text and fraction
    // are never requested.
    const bool bar = shown && quests->CanDisplaySuccessConditionProgress(shown) &&
                     quests->GenerateSuccessConditionVisualData(shown, progress, fraction);
    if (auto* container = m_progressBar.Get()) container->SetActive(bar);
    // A hidden bar keeps its old fill and text, which are rewritten before they matter again.
    if (!bar) return;
    if (auto* fill = m_progressImageFill.Get())
        fill->fillAmount = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
    if (auto* text = m_progressText.Get()) text->text = progress;
}

// Passes null when no quest is under way.
void CurrentQuestUI::CurrentQuestButtonPressed() {
    if (const QuestManager* quests = GlobalController::QuestManager())
        quests->OnCurrentQuestButtonPressed(m_topQuest ? &*m_topQuest : nullptr);
}

}  // namespace Caramora
