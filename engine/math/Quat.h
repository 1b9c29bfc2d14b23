#pragma once
// Unit quaternion for object rotations.

#include "engine/math/Vec3.h"

namespace eng {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    // The rotation whose forward (+z) points along `forward`, keeping `up` as near up as it can.
    static Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
    // Shortest-arc blend from a to b; t is clamped to 0..1.
    static Quat Slerp(Quat a, Quat b, float t);
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    friend Quat operator*(Quat a, Quat b);
    friend Vec3 operator*(Quat q, Vec3 v);
    friend bool operator==(Quat, Quat) = default;
    Quat Inverse() const { return {-x, -y, -z, w}; }
};

}  // namespace eng
