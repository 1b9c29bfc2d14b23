/*
 * Keeps the bonus label in step with TapController frame by frame and lets a button press open the
 * stats. Both the label and the press wait for TutorialFinished, which also covers a missing menu
 * manager, and the button listener added in Start is taken off again in OnDestroy.
 */
#include "src/hud/UpdateUICurrentBonus.h"

#include "engine/core/Object.h"
#include "src/core/GlobalController.h"
#include "src/economy/NumberFormat.h"
#include "src/hud/StatsPopup.h"
#include "src/interaction/TapController.h"
#include "src/ui/MenuManager.h"

namespace Caramora {

std::string UpdateUICurrentBonus::BonusText(float percent) {
    return (percent >= 0 ? "+" : "") + NumberFormat::Format(static_cast<double>(percent), "F1") + "%";
}

bool UpdateUICurrentBonus::TutorialFinished() {
    const MenuManager* menus = GlobalController::MenuManager();
    return menus && menus->TutorialFinished();
}

void UpdateUICurrentBonus::Start() {
    if (auto* button = m_button.Get())
        m_buttonListener = button->onClick.AddListener([this] { ButtonPressed(); });
}

void UpdateUICurrentBonus::OnDestroy() {
    if (auto* button = m_button.Get()) button->onClick.RemoveListener(m_buttonListener);
}

void UpdateUICurrentBonus::ButtonPressed() {
    if (!TutorialFinished()) return;
    // No null check is needed: TutorialFinished returned true, which takes an existing menu
    // manager.
    GlobalController::MenuManager()->DestroyAllMenus();
    StatsPopup::Show(MenuArgs());
}

void UpdateUICurrentBonus::Update() {
    eng::ui::Text* text = m_text.Get();
    if (!text) return;
    text->SetEnabled(TutorialFinished());
    const float percent = static_cast<float>(TapController::GetBonus() * 100);
    // Zero counts as a gain here and in BonusText, so it shows green with a plus.
    const eng::Color colour = percent >= 0 ? kGain : kLoss;
    text->text = BonusText(percent);
    text->color = colour;
    if (auto* fill = m_infoFill.Get()) fill->color = colour;
}

}  // namespace Caramora
