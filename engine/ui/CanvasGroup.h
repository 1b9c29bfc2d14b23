#pragma once
// Transparency and touch blocking for a whole branch of the interface.

#include "engine/core/Component.h"

namespace eng::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace eng::ui
