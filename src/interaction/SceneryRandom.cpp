#include "src/interaction/SceneryRandom.h"

#include <cmath>

#include "engine/platform/Random.h"

namespace Caramora {
namespace {

// The scenery's own sequence, seeded with the player's seed beside the economy's.
class GameDraws final : public SceneryRandom {
public:
    float Range(float min, float max) override { return eng::Random::Scenery().Range(min, max); }
    int Range(int min, int max) override { return eng::Random::Scenery().Range(min, max); }
    eng::Vec2 InsideUnitCircle() override { return eng::Random::Scenery().InsideUnitCircle(); }
    eng::Vec3 InsideUnitSphere() override { return eng::Random::Scenery().InsideUnitSphere(); }
};

}  // namespace

eng::Vec2 SceneryRandom::OnUnitCircle() {
    constexpr float kTurn = 6.2831853f;
    const float angle = Range(0.0f, kTurn);
    return {std::cos(angle), std::sin(angle)};
}

SceneryRandom& SceneryRandom::Game() {
    static GameDraws draws;
    return draws;
}

}  // namespace Caramora
