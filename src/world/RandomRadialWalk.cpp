#include "src/world/RandomRadialWalk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Quat.h"
#include "engine/platform/Random.h"

namespace Caramora {
namespace {

// Each animal is a little different: ±10 % on its pace.
float Varied(float value) {
    return value * (1 + eng::Random::Scenery().Range(-1.0f, 1.0f) * 0.1f);
}

eng::Vec3 Flat(eng::Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

void RandomRadialWalk::Awake() {
    m_startPos = transform().Position();
    m_waitTime = Varied(m_waitTime);
    m_walkSpeed = Varied(m_walkSpeed);
    m_rotateSpeed = Varied(m_rotateSpeed);
}

void RandomRadialWalk::Update() {
    Advance(eng::Time::deltaTime());
}

void RandomRadialWalk::Turn(float dt) {
    eng::Transform& t = transform();
    const eng::Vec3 to = Flat(m_targetPosition - t.Position());
    // Standing on the target there is no direction to face, and the division below would be by
    // almost nothing.
    if (to.Length() < 1e-5f) {
        m_state = State::WalkingToTarget;
        return;
    }
    const eng::Vec3 want = to * (1.0f / to.Length());
    const eng::Vec3 facing = t.Rotation() * eng::Vec3{0, 0, 1};
    // 0.995 is the cosine of about 5.7 degrees; a level animal facing that close to the target
    // sets off.
    if (eng::Vec3::Dot(Flat(facing), want) > 0.995f) {
        m_state = State::WalkingToTarget;
        return;
    }
    // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp.
    const float angle = std::acos(std::clamp(
        eng::Vec3::Dot(Flat(facing) * (1.0f / std::max(1e-5f, Flat(facing).Length())), want), -1.0f, 1.0f));
    const eng::Quat target = eng::Quat::LookRotation(want);
    // Taking a share of the angle left keeps the turning speed even: 0.5 radians per second over
    // 0.02 s with 1 radian left gives 0.01. The cap at 1 stops a long frame from turning past the
    // target.
    t.SetRotation(
        eng::Quat::Slerp(t.Rotation(), target, std::min(1.0f, m_rotateSpeed * dt / std::max(angle, 1e-5f))));
}

void RandomRadialWalk::Advance(float dt) {
    eng::Transform& t = transform();
    switch (m_state) {
        case State::NoTarget: {
            const eng::Vec2 p = eng::Random::Scenery().InsideUnitCircle();
            m_targetPosition = m_startPos + eng::Vec3{p.x, 0, p.y} * m_radius;
            m_state = State::RotatingToTarget;
            break;
        }
        case State::RotatingToTarget:
            Turn(dt);
            break;
        case State::WalkingToTarget: {
            const eng::Vec3 to = m_targetPosition - t.Position();
            const float distance = to.Length();
            if (distance > 0)
                t.SetPosition(t.Position() + to * (std::min(distance, m_walkSpeed * dt) / distance));
            if ((m_targetPosition - t.Position()).Length() * (m_targetPosition - t.Position()).Length() <
                0.01f) {
                m_state = State::ArrivedAndWaiting;
                m_waitTimer = 0;
            }
            break;
        }
        case State::ArrivedAndWaiting:
            m_waitTimer += dt;
            if (m_waitTimer > m_waitTime) m_state = State::NoTarget;
            break;
    }
}

}  // namespace Caramora
