#pragma once
// A hired truck: it waits at the factory's door for its fill-up time, takes its crates out of the
// packaging room and drives off loaded.

#include "src/world/PlayerVehicleBehaviour.h"

namespace Caramora {

class TruckBehaviour : public PlayerVehicleBehaviour {
public:
    void Update() override;
};

}  // namespace Caramora
