#pragma once
// Gives the sound source on its object a random pitch once, so repeated world sounds differ.

#include "engine/core/Component.h"

namespace Caramora {

class AudioPitchRandom : public eng::Component {
public:
    static constexpr float kMinPitch = 0.7f;
    static constexpr float kMaxPitch = 1.2f;

    void Start() override;
};

}  // namespace Caramora
