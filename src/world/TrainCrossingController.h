#pragma once
// The railway crossing on the road: while a train passes, both barriers come down, the lights flash
// and the road's waiting point holds the traffic; afterwards the barriers rise and the lights go dark.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "src/world/AnimationClips.h"
#include "src/world/ExternalEnvironmentEvent.h"

namespace Caramora {

class TrainCrossingController : public eng::Component {
public:
    static constexpr const char* kBarDown = "CrossingBarDownSouth";
    static constexpr const char* kBarUp = "CrossingBarUpSouth";
    static constexpr const char* kLightFlash = "CrossingLightFlash";

    eng::Handle<AnimationClips> m_barrierLeft;
    eng::Handle<AnimationClips> m_barrierRight;
    eng::Handle<AnimationClips> m_lights;
    eng::Handle<eng::Object> m_leftLight;
    eng::Handle<eng::Object> m_rightLight;
    // Rings while the barriers are down.
    eng::Handle<eng::AudioSource> m_bell;
    ExternalEnvironmentEvent m_ExternalEnvironmentEventTrainCrossing;

    void SetTrainPassing(bool passing);
    bool TrainIncoming() const { return m_trainIncoming; }

private:
    bool m_trainIncoming = false;
};

}  // namespace Caramora
