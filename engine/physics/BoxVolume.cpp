/*
 * Tests points and rays against the box spanning half of size either side of its world centre;
 * faces count as inside.
 */
#include "engine/physics/BoxVolume.h"

#include <algorithm>
#include <limits>

#include "engine/core/Object.h"

namespace eng {

Vec3 BoxVolume::WorldCenter() const {
    return transform().Position() + center;
}

bool BoxVolume::Contains(Vec3 p) const {
    const Vec3 c = WorldCenter(), h = size * 0.5f;
    return std::fabs(p.x - c.x) <= h.x && std::fabs(p.y - c.y) <= h.y && std::fabs(p.z - c.z) <= h.z;
}

// Intersects the spans of distance in which the ray is between each pair of faces. For a unit box
// at the origin and a ray from z = -5 along +z, x and y set no limit and z gives 4.5 to 5.5, so
// the result is 4.5.
std::optional<float> BoxVolume::Raycast(const Ray& ray) const {
    const Vec3 c = WorldCenter(), h = size * 0.5f;
    const float lo[3] = {c.x - h.x, c.y - h.y, c.z - h.z}, hi[3] = {c.x + h.x, c.y + h.y, c.z + h.z};
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    float tMin = 0, tMax = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to these faces: the ray stays between them or never gets there, and dividing by
        // d would blow up.
        if (std::fabs(d[axis]) < 1e-8f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis], t1 = (hi[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return std::nullopt;
    }
    return tMin;
}

}  // namespace eng
