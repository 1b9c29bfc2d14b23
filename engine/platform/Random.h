#pragma once
// The game's two global seeded sequences. The static calls draw from the economy's sequence (quotes,
// jobs, accidents, rewards); Scenery() is the world's own (charges, golden sweets, moods, traffic,
// pitch), so a change to what the world draws moves no economic draw, and a run that skips frames
// draws the same economy as one that plays every frame.

#include <cstdint>

#include "engine/platform/RandomSequence.h"

namespace eng {

class Random {
public:
    using State = RandomSequence::State;

    static void InitState(std::int32_t seed) { Economy().InitState(seed); }
    static State GetState() { return Economy().GetState(); }
    static void SetState(const State& state) { Economy().SetState(state); }

    // A real in [min, max], both ends included.
    static float Range(float min, float max) { return Economy().Range(min, max); }
    // A whole number in [min, max); min when max <= min.
    static int Range(int min, int max) { return Economy().Range(min, max); }
    // In [0, 1], both ends included.
    static float Value() { return Economy().Value(); }
    static Vec2 InsideUnitCircle() { return Economy().InsideUnitCircle(); }
    static Vec3 InsideUnitSphere() { return Economy().InsideUnitSphere(); }

    static RandomSequence& Economy();
    static RandomSequence& Scenery();
    // Seeds both from one player seed; the scenery's seed is derived so the two never run in step.
    static void SeedBoth(std::int32_t seed);
};

}  // namespace eng
