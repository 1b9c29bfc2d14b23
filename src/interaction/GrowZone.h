#pragma once
// The factory's power effect: a smoothed factory power follows the square of the tap controller's
// visual power, and widens a zone around the factory; scenery the zone reaches may become charged.

#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace Caramora {

class GrowZone : public eng::Component {
public:
    // How fast the factory power follows the taps (per second of the smoothing blend).
    static constexpr float kFollowRate = 3;

    eng::Vec3 m_centre{};
    float m_minRadius = 10;
    float m_maxRadius = 40;
    // Maps the factory power (0..1) to the share of the way from the least to the largest radius.
    std::function<float(float)> m_curve = [](float p) { return p; };

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // One frame of `dt` seconds towards `visualPower` (what Update runs with the tap controller's).
    void Advance(float visualPower, float dt);
    float FactoryPower() const { return m_factoryPower; }
    float Radius() const;

private:
    float m_factoryPower = 0;
};

}  // namespace Caramora
