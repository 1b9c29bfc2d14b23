#pragma once
// Unit quaternion for object rotations.

#include "engine/math/Vec3.h"

namespace eng {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(float xDeg, float yDeg, float zDeg);

    friend Quat operator*(Quat a, Quat b);
    friend Vec3 operator*(Quat q, Vec3 v);
    friend bool operator==(Quat, Quat) = default;
    Quat Inverse() const { return {-x, -y, -z, w}; }
};

}  // namespace eng
