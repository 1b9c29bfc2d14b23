#include "engine/math/Quat.h"

#include <numbers>

namespace eng {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const float len = axis.Length();
    if (len == 0) return Identity();
    const float half = degrees * std::numbers::pi_v<float> / 360.0f;
    const float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

// Z, then X, then Y: the order a designer expects from yaw/pitch/roll fields.
Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

}  // namespace eng
