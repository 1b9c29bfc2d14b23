#pragma once
// A plane crossing the sky over the island, launched by the environment: it flies straight on,
// bobbing and rolling a little, trailing sparkles, and is gone once it has flown its distance. A tap
// pays the plane's reward once and ends its flight.

#include "engine/audio/AudioSource.h"
#include "engine/core/Lifetime.h"
#include "src/interaction/BeepAction.h"

namespace Caramora {

class SceneryRandom;

class BiPlane : public BeepAction {
public:
    // World units flown per second.
    static constexpr float kSpeed = 20;

    explicit BiPlane(SceneryRandom& random) : m_random(&random) {}

    // The engine's loop, set in the scene; its volume follows the effects volume.
    eng::Handle<eng::AudioSource> m_planeSfxAudioSource;

    void SetupProperties(eng::Vec3 start, eng::Vec3 direction, float distance);
    void Update() override;
    void OnInteract() override;
    bool Ready() const { return m_ready; }

private:
    SceneryRandom* m_random;
    eng::Vec3 m_travelDir{0, 0, 1};
    float m_travelDist = 0;
    eng::Vec3 m_startPosition{};
    bool m_ready = false;
    float m_startingVolume = 1;
};

}  // namespace Caramora
