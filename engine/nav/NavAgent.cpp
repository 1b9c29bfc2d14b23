/*
 * Update feeds frame time to Advance, which steps towards the destination on the ground plane and
 * then turns the agent. Its own height is kept, since the direction has no y part. Arrival does
 * not clear the path; only Stop does.
 */
#include "engine/nav/NavAgent.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Quat.h"

namespace eng {
namespace {

// Ground distance: agents walk on floors, so height differences do not count.
Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

void NavAgent::SetDestination(Vec3 destination) {
    m_destination = destination;
    m_hasPath = true;
}

float NavAgent::RemainingDistance() const {
    if (!m_hasPath) return 0;
    return Flat(m_destination - transform().Position()).Length();
}

void NavAgent::Advance(float dt) {
    if (!m_hasPath || dt <= 0) return;
    Transform& t = transform();
    const Vec3 position = t.Position();
    const Vec3 offset = Flat(m_destination - position);
    const float left = offset.Length() - stoppingDistance;
    if (left <= 0) return;
    const Vec3 direction = offset * (1.0f / offset.Length());
    // Capped at what is left, so a long frame cannot overshoot: speed 3.5 for 0.1 s moves 0.35 at
    // most.
    t.SetPosition(position + direction * std::min(left, speed * dt));
    if (!updateRotation) return;
    const Quat target = Quat::LookRotation(direction);
    // A quaternion and its negative are the same rotation, hence fabs; the clamp keeps rounding
    // above 1 out of acos.
    const float angle = std::acos(std::clamp(std::fabs(Quat::Dot(t.Rotation(), target)), 0.0f, 1.0f)) * 2;
    const float step = angularSpeed * dt * 3.14159265f / 180.0f;
    t.SetRotation(angle <= step ? target : Quat::Slerp(t.Rotation(), target, step / angle));
}

void NavAgent::Update() {
    Advance(Time::deltaTime());
}

}  // namespace eng
