#pragma once
// Transparency and touch blocking for a whole branch of the interface. The effective values of an
// element multiply (alpha) or combine (interactable, blocksRaycasts) every group above it.

#include "engine/core/Component.h"

namespace eng::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    static float AlphaOf(const Object& object);
    static bool InteractableOf(const Object& object);
    static bool BlocksRaycastsOf(const Object& object);
};

}  // namespace eng::ui
