#include "src/world/TrainBehaviour.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "src/world/TrainCrossingController.h"
#include "src/world/VehicleCrateBehaviour.h"

namespace Caramora {

void TrainBehaviour::Update() {
    if (!FillUp(eng::Time::deltaTime())) return;
    if (auto* crates = gameObject().GetComponent<VehicleCrateBehaviour>()) crates->CollectCratesFromFactory();
    if (TrainCrossingController* crossing = m_crossing.Get()) crossing->SetTrainPassing(true);
    SwapModels();
    SendOn();
    if (const eng::Object* horn = gameObject().FindChild(kHornName))
        if (auto* sound = horn->GetComponent<eng::AudioSource>()) sound->Play();
    // The crossing is raised by the crossing's own object: the train may be gone by then.
    eng::Handle<TrainCrossingController> crossing = m_crossing;
    if (TrainCrossingController* c = crossing.Get())
        c->Invoke(
            "RaiseCrossing",
            [crossing] {
                if (TrainCrossingController* raise = crossing.Get()) raise->SetTrainPassing(false);
            },
            kCrossingDownSeconds);
}

}  // namespace Caramora
