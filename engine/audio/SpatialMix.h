#pragma once
// How loud, and from which side, a voice is heard: the rule OpenAL's clamped linear model applies to a
// placed voice (full up to its near distance, falling off in a straight line to silence at its far
// distance), kept here so that a run without a sound device can tell what would be heard.

#include "engine/math/Vec3.h"

namespace eng {

// Where the player hears from and which way they face.
struct ListenerPose {
    Vec3 position{};
    Vec3 forward{0, 0, 1};
    Vec3 up{0, 1, 0};
};

// How a voice sits in the world. Blend 0 is heard the same everywhere (interface sounds, music); 1 is
// heard from where it is; between, it fades with distance by that share.
struct Placement {
    float blend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    friend bool operator==(const Placement&, const Placement&) = default;
};

class SpatialMix {
public:
    // The far distance stays this much past the near one: the linear fall-off divides by their gap.
    static constexpr float kMinGap = 0.01f;

    struct Heard {
        float gain = 1;      // share of the voice's volume that reaches the listener
        float pan = 0;       // -1 full left, 0 ahead or behind, 1 full right
        float distance = 0;  // from the listener; 0 for a voice heard the same everywhere
    };

    static bool Placed(const Placement& p) { return p.blend > 0; }
    // The placement as a device takes it: blend within 0..1, distances not negative and apart.
    static Placement Clamped(const Placement& p);
    static Heard Of(const ListenerPose& listener, Vec3 source, const Placement& placement);
};

}  // namespace eng
