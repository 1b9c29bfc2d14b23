#pragma once
// The draws of the world around the factory (traffic, planes, golden rams, the trees and animals
// shown). They go through this one door so that the scenery can keep a sequence of its own, apart
// from the economy's; tests hand in a fixed sequence.

#include "engine/math/Vec3.h"

namespace Caramora {

class SceneryRandom {
public:
    virtual ~SceneryRandom() = default;
    // A real in [min, max].
    virtual float Range(float min, float max) = 0;
    // A whole number in [min, max); min when max <= min.
    virtual int Range(int min, int max) = 0;
    virtual eng::Vec2 InsideUnitCircle() = 0;
    virtual eng::Vec3 InsideUnitSphere() = 0;
    // A direction on the unit circle.
    eng::Vec2 OnUnitCircle();

    // The running game's scenery draws.
    static SceneryRandom& Game();
};

}  // namespace Caramora
