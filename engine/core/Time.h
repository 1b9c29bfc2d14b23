#pragma once
// Frame time as game code reads it; every value comes from the current Runtime.

#include "engine/core/Runtime.h"

namespace eng::Time {

inline float deltaTime() {
    return static_cast<float>(Runtime::Get().DeltaTime());
}
inline float smoothDeltaTime() {
    return static_cast<float>(Runtime::Get().SmoothDeltaTime());
}
inline float unscaledDeltaTime() {
    return static_cast<float>(Runtime::Get().UnscaledDeltaTime());
}
inline float time() {
    return static_cast<float>(Runtime::Get().GameTime());
}
inline double timeAsDouble() {
    return Runtime::Get().GameTime();
}
inline long long frameCount() {
    return Runtime::Get().FrameCount();
}
inline float fixedDeltaTime() {
    return static_cast<float>(Runtime::kFixedDeltaTime);
}

}  // namespace eng::Time
