/*
 * Draws pseudo-random numbers from one process-wide state of four 32-bit words. Every draw goes
 * through Next, which advances that state, so results depend on the order and number of all
 * earlier draws.
 */
#include "engine/platform/Random.h"

#include <chrono>

namespace eng {
namespace {

Random::State& S() {
    static Random::State state = [] {
        Random::State s{};
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        // The low bit is forced on because an all-zero state would yield zeros for ever.
        s[0] = static_cast<std::uint32_t>(now) | 1u;
        for (int i = 1; i < 4; ++i)
            s[i] = 1812433253u * (s[i - 1] ^ (s[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
        return s;
    }();
    return state;
}

// The low 23 bits, at most 8388607. A float holds that exactly, so Value can reach exactly 1.
constexpr std::uint32_t kMantissaMax = 0x7FFFFF;

}  // namespace

void Random::InitState(std::int32_t seed) {
    State& s = S();
    s[0] = static_cast<std::uint32_t>(seed);
    for (int i = 1; i < 4; ++i)
        s[i] = 1812433253u * (s[i - 1] ^ (s[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
    // xorshift must never hold an all-zero state.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[3] = 1;
}

Random::State Random::GetState() {
    return S();
}
void Random::SetState(const State& state) {
    // Taken as it is, without the zero check of InitState; pass a state that came from GetState.
    S() = state;
}

std::uint32_t Random::Next() {
    State& s = S();
    std::uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

float Random::Value() {
    return static_cast<float>(Next() & kMantissaMax) / static_cast<float>(kMantissaMax);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because max - min can overflow an int. For Range(1, 7) the span is 6; a
    // draw of 0x80000000 gives pick 3 and the result 4.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift maps the 32-bit draw onto the span without the bias of a plain modulo.
    const std::uint64_t pick = (static_cast<std::uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

// Draws points in the enclosing square until one falls inside the circle, which keeps them evenly
// spread. Each try costs two draws, so the number of draws used varies.
Vec2 Random::InsideUnitCircle() {
    for (;;) {
        const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (Vec3::Dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace eng
