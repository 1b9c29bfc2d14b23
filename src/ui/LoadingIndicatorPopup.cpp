/*
 * Hides the top bar at set-up and brings it back when the popup is disabled, using one handle for
 * both.
 */
#include "src/ui/LoadingIndicatorPopup.h"

#include "src/core/GlobalController.h"
#include "src/ui/MenuManager.h"

namespace Caramora {

void LoadingIndicatorPopup::CloseIfOpen() {
    MenuManager* menus = GlobalController::MenuManager();
    if (menus && menus->IsMenuInStack<LoadingIndicatorPopup>()) menus->CloseMenuByType<LoadingIndicatorPopup>();
}

void LoadingIndicatorPopup::Setup() {
    Popup::Setup();
    // With no object of that name the handle stays as it was; if it is empty, both the hiding and
    // the showing are skipped.
    if (eng::Object* bar = eng::Runtime::Get().Find(kTopBarName))
        m_UISetTopBarState = bar->GetComponent<UISetTopBarState>();
    if (auto* state = m_UISetTopBarState.Get()) state->SetEnabledState(false);
}

void LoadingIndicatorPopup::OnDisable() {
    if (auto* state = m_UISetTopBarState.Get()) state->SetEnabledState(true);
}

}  // namespace Caramora
