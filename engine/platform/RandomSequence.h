#pragma once
// One seeded xorshift128 sequence. The same seed gives the same draws; the full state can be read and
// put back, so a caller can draw a seeded run without disturbing everyone else's draws.

#include <array>
#include <cstdint>

#include "engine/math/Vec3.h"

namespace eng {

class RandomSequence {
public:
    using State = std::array<std::uint32_t, 4>;

    // Seeded from the steady clock until someone seeds it.
    RandomSequence();

    void InitState(std::int32_t seed);
    const State& GetState() const { return m_state; }
    void SetState(const State& state) { m_state = state; }

    // A real in [min, max], both ends included.
    float Range(float min, float max);
    // A whole number in [min, max); min when max <= min.
    int Range(int min, int max);
    // In [0, 1], both ends included.
    float Value();
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();

private:
    std::uint32_t Next();

    State m_state{};
};

}  // namespace eng
