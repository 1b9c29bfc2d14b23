#pragma once
// The small effects the tappable world shows, made of primitive shapes: the glow and rays of golden
// and charged things, the sparkles of a charge, the burst of a collected reward, the tutorial's arrow.

#include "engine/core/Object.h"

namespace Caramora {

class WorldEffects {
public:
    static constexpr eng::Color kYellow{1, 0.92f, 0.016f, 1};
    static constexpr eng::Color kGold{1, 0.8f, 0.2f, 1};
    // How long a burst stays.
    static constexpr double kBurstSeconds = 1.0;

    // A flat golden disc under the object.
    static eng::Object& Glow(eng::Object& parent);
    // Rays standing up from the object (turned -90 degrees about its right axis), `scale` of full size.
    static eng::Object& Rays(eng::Object& parent, eng::Color colour, float scale);
    // A ring of small balls circling over the object, in `colour`.
    static eng::Object& Sparkles(eng::Object& parent, eng::Color colour);
    // Golden balls flying out from a point, gone after kBurstSeconds.
    static void Burst(eng::Vec3 at);
    // A pointer hovering over the object.
    static eng::Object& Arrow(eng::Object& parent);
    // Sets the colour of every shape of an effect.
    static void Tint(eng::Object& effect, eng::Color colour);
};

}  // namespace Caramora
