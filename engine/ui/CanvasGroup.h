#pragma once
// Transparency and touch blocking for a whole branch of the interface. The effective values of an
// element multiply (alpha) or combine (interactable, blocksRaycasts) every group above it.

#include "engine/core/Component.h"

namespace eng {
class Object;
}

namespace eng::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // What the groups on a path through the tree add up to.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        // With the switched-on groups of `object` (one step down the tree) added.
        Effect With(const Object& object) const;
    };
    // Every group on the object and above it.
    static Effect Of(const Object& object);

    static float AlphaOf(const Object& object) { return Of(object).alpha; }
    static bool InteractableOf(const Object& object) { return Of(object).interactable; }
    static bool BlocksRaycastsOf(const Object& object) { return Of(object).blocksRaycasts; }
};

}  // namespace eng::ui
