#pragma once
// A pointer that bobs up and down to draw the eye to a control the tutorial wants pressed.

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace Caramora {

class HelperAttractUI : public eng::Component {
public:
    // Set up in the scene: how fast (units of game time) and how far (pixels) it bobs.
    float m_speed = 10;
    float m_distance = 10;

    void Start() override;
    void Update() override;

private:
    eng::ui::RectTransform* m_rect = nullptr;
    eng::Vec2 m_start{};
};

}  // namespace Caramora
