/*
 * Sets the same `interactable` flag on all three buttons, skipping any whose handle is empty.
 */
#include "src/ui/UISetTopBarState.h"

namespace Caramora {

void UISetTopBarState::SetEnabledState(bool enabled) {
    for (eng::Handle<eng::ui::Button>* button : {&m_ContractButton, &m_ExitButton, &m_SettingsButton})
        if (eng::ui::Button* b = button->Get()) b->interactable = enabled;
}

}  // namespace Caramora
