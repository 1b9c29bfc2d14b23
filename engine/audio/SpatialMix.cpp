#include "engine/audio/SpatialMix.h"

#include <algorithm>

namespace eng {

Placement SpatialMix::Clamped(const Placement& p) {
    const float near = std::max(0.0f, p.minDistance);
    return {std::clamp(p.blend, 0.0f, 1.0f), near, std::max(p.maxDistance, near + kMinGap)};
}

SpatialMix::Heard SpatialMix::Of(const ListenerPose& listener, Vec3 source, const Placement& placement) {
    const Placement p = Clamped(placement);
    if (!Placed(p)) return {};
    const Vec3 offset = source - listener.position;
    const float distance = offset.Length();
    const float heldIn = std::clamp(distance, p.minDistance, p.maxDistance);
    const float fade = (heldIn - p.minDistance) / (p.maxDistance - p.minDistance);
    // A placed voice is heard from its direction whatever its blend: only the fall-off is shared.
    const Vec3 right = Vec3::Cross(listener.up, listener.forward);
    const float across = right.Length() * distance;
    const float pan = across > 1e-6f ? Vec3::Dot(offset, right) / across : 0.0f;
    return {1 - p.blend * fade, std::clamp(pan, -1.0f, 1.0f), distance};
}

}  // namespace eng
