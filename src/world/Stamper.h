#pragma once
// The stamping press over the belt: raised at start, it moves down and back up for ever.

#include "engine/core/Component.h"

namespace Caramora {

class Stamper : public eng::Component {
public:
    static constexpr float kRaise = 0.6f;
    static constexpr float kSpeed = 0.9f;   // units per second
    static constexpr float kStroke = 0.5f;  // how far below the raised position it presses

    void Start() override;
    void Update() override;
    // One stroke step of `dt` seconds.
    void Advance(float dt);

private:
    float m_top = 0;
    bool m_down = true;
};

}  // namespace Caramora
