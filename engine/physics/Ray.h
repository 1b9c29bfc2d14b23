#pragma once
// A half-line: an origin and a unit direction.

#include <cmath>

#include "engine/math/Vec3.h"

namespace eng {

inline Vec3 Normalized(Vec3 v) {
    const float len = v.Length();
    return len > 0 ? v * (1.0f / len) : Vec3{};
}

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};

    Ray() = default;
    Ray(Vec3 from, Vec3 dir) : origin(from), direction(Normalized(dir)) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
