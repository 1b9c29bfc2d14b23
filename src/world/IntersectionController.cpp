#include "src/world/IntersectionController.h"

#include "engine/core/Time.h"

namespace Caramora {

void IntersectionController::Awake() {
    m_eastWestLightsOn = true;
    PlayLights(kGreenToRed, kRedToGreen);
}

void IntersectionController::Update() {
    Advance(eng::Time::deltaTime());
}

void IntersectionController::PlayLights(const char* south, const char* east) {
    if (AnimationClips* s = m_southLights.Get()) s->Play(south);
    if (AnimationClips* e = m_eastLights.Get()) e->Play(east);
}

// The red second starts on the frame after the switch-off.
void IntersectionController::Advance(float dt) {
    if (m_turnedNorthSouthOff || m_turnedEastWestOff) {
        m_lightDelayTimer += dt;
        if (m_lightDelayTimer > m_lightSwitchDelay) SwitchOn();
        return;
    }
    m_lightSwitchTimer += dt;
    if (m_lightSwitchTimer < m_lightSwitchLength) return;
    if (m_northSouthLightsOn) {
        m_northSouthLightsOn = false;
        m_turnedNorthSouthOff = true;
        PlayLights(kGreenToRed, kRedToGreen);
    } else if (m_eastWestLightsOn) {
        m_eastWestLightsOn = false;
        m_turnedEastWestOff = true;
        PlayLights(kRedToGreen, kGreenToRed);
    }
}

void IntersectionController::SwitchOn() {
    const bool northSouth = m_turnedEastWestOff;
    m_northSouthLightsOn = northSouth;
    m_eastWestLightsOn = !northSouth;
    m_turnedNorthSouthOff = m_turnedEastWestOff = false;
    m_lightSwitchTimer = m_lightDelayTimer = 0;
    m_ExternalEnvironmentEventNorthSouthLights.Invoke(northSouth);
    m_ExternalEnvironmentEventEastWestLights.Invoke(!northSouth);
}

}  // namespace Caramora
