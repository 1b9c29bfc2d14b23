#include "src/world/TrainCrossingController.h"

#include "engine/core/Object.h"

namespace Caramora {

void TrainCrossingController::SetTrainPassing(bool passing) {
    m_ExternalEnvironmentEventTrainCrossing.Invoke(passing);
    m_trainIncoming = passing;
    for (AnimationClips* barrier : {m_barrierLeft.Get(), m_barrierRight.Get()})
        if (barrier) barrier->Play(passing ? kBarDown : kBarUp);
    if (eng::AudioSource* bell = m_bell.Get()) passing ? bell->Play() : bell->Stop();
    AnimationClips* lights = m_lights.Get();
    if (passing) {
        if (lights) lights->Play(kLightFlash);
        return;
    }
    if (lights) {
        lights->Stop(kLightFlash);
        lights->Rewind(kLightFlash);
    }
    for (eng::Object* light : {m_leftLight.Get(), m_rightLight.Get()})
        if (light) light->transform().localScale = {0, 0, 0};
}

}  // namespace Caramora
