#pragma once
// The sky behind and above the world: the screen's background fades from the bottom colour to the top
// colour, and the upper part of the world fades into that gradient as haze towards the horizon.

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace eng {

class SkyGradient : public Component {
public:
    Color topFogColor{0.55f, 0.78f, 0.95f, 1};
    Color bottomFogColor{0.75f, 0.88f, 0.98f, 1};
    // How strongly the world at the top edge of the screen takes the sky's colour (0: not at all).
    float haze = 0.7f;
};

}  // namespace eng
