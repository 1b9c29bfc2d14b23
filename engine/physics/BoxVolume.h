#pragma once
// An axis-aligned box in world space around its object's position (level bounds, trigger areas).
// Scale and rotation of the object are not applied: the box is centre + size as given.

#include <optional>

#include "engine/core/Component.h"
#include "engine/physics/Ray.h"

namespace eng {

class BoxVolume : public Component {
public:
    Vec3 center{};
    Vec3 size{1, 1, 1};

    Vec3 WorldCenter() const;
    bool Contains(Vec3 point) const;
    // Distance along the ray to where it first meets the box (0 when it starts inside), or absent.
    std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace eng
