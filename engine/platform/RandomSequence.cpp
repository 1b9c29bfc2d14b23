#include "engine/platform/RandomSequence.h"

#include <chrono>

namespace eng {
namespace {

constexpr std::uint32_t kMantissaMax = 0x7FFFFF;

void Spread(RandomSequence::State& s, std::uint32_t first) {
    s[0] = first;
    for (int i = 1; i < 4; ++i)
        s[i] = 1812433253u * (s[i - 1] ^ (s[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
    // xorshift must never hold an all-zero state.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[3] = 1;
}

}  // namespace

RandomSequence::RandomSequence() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    Spread(m_state, static_cast<std::uint32_t>(now) | 1u);
}

void RandomSequence::InitState(std::int32_t seed) {
    Spread(m_state, static_cast<std::uint32_t>(seed));
}

std::uint32_t RandomSequence::Next() {
    State& s = m_state;
    std::uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

float RandomSequence::Value() {
    return static_cast<float>(Next() & kMantissaMax) / static_cast<float>(kMantissaMax);
}

float RandomSequence::Range(float min, float max) {
    return min + (max - min) * Value();
}

int RandomSequence::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift maps the 32-bit draw onto the span without the bias of a plain modulo.
    const std::uint64_t pick = (static_cast<std::uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

Vec2 RandomSequence::InsideUnitCircle() {
    for (;;) {
        const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Vec3 RandomSequence::InsideUnitSphere() {
    for (;;) {
        const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (Vec3::Dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace eng
