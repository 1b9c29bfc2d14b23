#pragma once
// The game's one global seeded generator (xorshift128). The same seed gives the same sequence; the
// full state can be read and put back so a caller can draw a seeded sequence without disturbing
// everyone else's draws.

#include <array>
#include <cstdint>

#include "engine/math/Vec3.h"

namespace eng {

class Random {
public:
    using State = std::array<std::uint32_t, 4>;

    static void InitState(std::int32_t seed);
    static State GetState();
    static void SetState(const State& state);

    // A real in [min, max], both ends included.
    static float Range(float min, float max);
    // A whole number in [min, max); min when max <= min.
    static int Range(int min, int max);
    // In [0, 1], both ends included.
    static float Value();
    static Vec2 InsideUnitCircle();
    static Vec3 InsideUnitSphere();

private:
    static std::uint32_t Next();
};

}  // namespace eng
