#pragma once
// The shapes the world is built from, as flat-shaded triangle lists (each face has its own normal):
// a unit box, a cylinder and a cone of height 1 and radius 0.5 standing on the origin's plane, a
// sphere of radius 0.5, and a 10 x 10 plane facing up.

#include <vector>

#include "engine/math/Vec3.h"

namespace eng {

enum class Primitive { Box, Cylinder, Cone, Sphere, Plane, Count };

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

class PrimitiveMesh {
public:
    // Built once per shape and kept.
    static const std::vector<MeshVertex>& Get(Primitive shape);
};

}  // namespace eng
