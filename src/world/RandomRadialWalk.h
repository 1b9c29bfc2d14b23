#pragma once
// An animal wandering around its home spot: it picks a point within its radius, turns to it, walks
// there, waits, and picks again.

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace Caramora {

class RandomRadialWalk : public eng::Component {
public:
    enum class State { NoTarget = 0, RotatingToTarget = 1, WalkingToTarget = 2, ArrivedAndWaiting = 3 };

    float m_radius = 1;
    float m_rotateSpeed = 0.5f;  // radians per second
    float m_walkSpeed = 0.1f;    // units per second
    float m_waitTime = 2;

    void Awake() override;
    void Update() override;
    // One frame of `dt` seconds.
    void Advance(float dt);
    State GetState() const { return m_state; }
    eng::Vec3 StartPosition() const { return m_startPos; }

private:
    void Turn(float dt);

    eng::Vec3 m_startPos{};
    State m_state = State::NoTarget;
    eng::Vec3 m_targetPosition{};
    float m_waitTimer = 0;
};

}  // namespace Caramora
