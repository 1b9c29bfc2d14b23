#pragma once
// A hired train: it loads behind the factory, and as it leaves it lowers the crossing ahead of it,
// which rises again a few seconds later, once it has passed.

#include "engine/core/Lifetime.h"
#include "src/world/PlayerVehicleBehaviour.h"

namespace Caramora {

class TrainCrossingController;

class TrainBehaviour : public PlayerVehicleBehaviour {
public:
    // Seconds the crossing stays down after the train leaves the factory.
    static constexpr double kCrossingDownSeconds = 5.5;
    // The child whose sound the train gives as it leaves.
    static constexpr const char* kHornName = "Horn";

    explicit TrainBehaviour(TrainCrossingController* crossing) : m_crossing(crossing) {}

    void Update() override;

private:
    eng::Handle<TrainCrossingController> m_crossing;
};

}  // namespace Caramora
