#pragma once
// Scalar helpers with the semantics game code expects (clamping, blends, float comparison).

#include <algorithm>
#include <cmath>

namespace eng::Mathf {

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
// Unclamped blend; callers clamp t themselves where they need to.
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

// Equal within a relative tolerance of 1e-6, or within a few smallest floats near zero.
inline bool Approximately(float a, float b) {
    constexpr float kTiny = 1.401298e-45f * 8.0f;
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kTiny);
}

}  // namespace eng::Mathf
