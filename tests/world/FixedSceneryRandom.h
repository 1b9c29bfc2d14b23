#pragma once
// Scenery draws for tests: every real draw gives the lower end (or `pick` of the way to the upper),
// every whole-number draw the lower end, so a test knows where each draw lands.

#include "src/interaction/SceneryRandom.h"

namespace testing_support {

class FixedSceneryRandom : public Caramora::SceneryRandom {
public:
    float pick = 0;
    float Range(float min, float max) override { return min + (max - min) * pick; }
    int Range(int min, int /*max*/) override { return min; }
    eng::Vec2 InsideUnitCircle() override { return {}; }
    eng::Vec3 InsideUnitSphere() override { return {}; }
};

}  // namespace testing_support
