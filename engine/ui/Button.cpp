/*
 * The pointer event goes unused; clicks while not interactable are dropped.
 */
#include "engine/ui/Button.h"

namespace eng::ui {

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace eng::ui
