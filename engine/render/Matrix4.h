#pragma once
// A 4x4 matrix in column-major order (as OpenGL takes it) for placing meshes and cameras.

#include <array>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace eng {

struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float At(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }

    static Matrix4 Identity() { return {}; }
    // Translation, rotation and scale, applied scale first.
    static Matrix4 TRS(Vec3 position, Quat rotation, Vec3 scale);
    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
};

}  // namespace eng
