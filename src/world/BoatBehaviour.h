#pragma once
// A hired boat: it moors at the dock for a moment, takes on its load and sails away. Boats carry
// no crates from the packaging room.

#include "src/world/PlayerVehicleBehaviour.h"

namespace Caramora {

class BoatBehaviour : public PlayerVehicleBehaviour {
public:
    static constexpr double kFillUpSpeed = 2.0;

    void Update() override;

private:
    bool m_FillingUp = false;
};

}  // namespace Caramora
