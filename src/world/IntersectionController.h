#pragma once
// The traffic lights of the crossroads: every six seconds the direction that has green turns red,
// and a second later the other direction gets green; the two events tell the routes' waiting points.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "src/world/AnimationClips.h"
#include "src/world/ExternalEnvironmentEvent.h"

namespace Caramora {

class IntersectionController : public eng::Component {
public:
    static constexpr float m_lightSwitchLength = 6.0f;
    static constexpr float m_lightSwitchDelay = 1.0f;
    static constexpr const char* kGreenToRed = "LightsGreenToRed";
    static constexpr const char* kRedToGreen = "LightsRedToGreen";

    eng::Handle<AnimationClips> m_southLights;
    eng::Handle<AnimationClips> m_eastLights;
    ExternalEnvironmentEvent m_ExternalEnvironmentEventNorthSouthLights;
    ExternalEnvironmentEvent m_ExternalEnvironmentEventEastWestLights;

    void Awake() override;
    void Update() override;
    // The switch and delay timers moved on by `dt` seconds (what Update runs).
    void Advance(float dt);

    bool IsNorthSouthLightOn() const { return m_northSouthLightsOn; }
    bool IsEastWestLightOn() const { return m_eastWestLightsOn; }

private:
    void PlayLights(const char* south, const char* east);
    // The side that was red gets green, and the routes hear of it.
    void SwitchOn();

    bool m_eastWestLightsOn = true;
    bool m_northSouthLightsOn = false;
    float m_lightSwitchTimer = 0;
    float m_lightDelayTimer = 0;
    bool m_turnedNorthSouthOff = false;
    bool m_turnedEastWestOff = false;
};

}  // namespace Caramora
