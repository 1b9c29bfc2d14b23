/*
 * Joins a widget's own switch, its active state and its canvas groups into one usable state;
 * DrawColor is handed the groups' answer, so drawing needs no second lookup.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace eng::ui {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableOf(gameObject());
}

Color Selectable::DrawColor(Color base, bool groupsInteractable) const {
    if (interactable && IsActiveAndEnabled() && groupsInteractable) return base;
    return {base.r * disabledTint.r, base.g * disabledTint.g, base.b * disabledTint.b,
            base.a * disabledTint.a};
}

}  // namespace eng::ui
