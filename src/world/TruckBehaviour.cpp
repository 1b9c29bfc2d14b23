#include "src/world/TruckBehaviour.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "src/world/VehicleCrateBehaviour.h"

namespace Caramora {

void TruckBehaviour::Update() {
    if (!FillUp(eng::Time::deltaTime())) return;
    SwapModels();
    SendOn();
    if (auto* crates = gameObject().GetComponent<VehicleCrateBehaviour>()) crates->CollectCratesFromFactory();
}

}  // namespace Caramora
