#pragma once
// Base of the widgets the player operates (buttons, toggles, sliders, text fields): an interactable
// switch, combined with every canvas group above, and a target graphic tinted while not usable.

#include "engine/core/Lifetime.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

class Selectable : public Component {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;
    // Multiplies the target graphic's colour while the widget cannot be used.
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.8f};

    // Interactable itself and inside interactable canvas groups, and switched on.
    bool IsInteractable() const;
    // The target graphic's colour as drawn (tinted when not usable), given whether the canvas groups
    // above let it be used.
    Color DrawColor(Color base, bool groupsInteractable) const;
};

}  // namespace eng::ui
