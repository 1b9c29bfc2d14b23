#pragma once
// Hiring one more vehicle of a transport kind: the money goes, a hire with its export capacity and
// expiry is recorded, the hire sound of its kind plays, and the world is told to bring the vehicle.

#include <string>

#include "src/core/PlayerAction.h"

namespace Caramora {

class CaramoraUpgradesSet;

class HireTransportAction : public PlayerAction {
public:
    // The transport kind of the catalogue with this uid.
    explicit HireTransportAction(std::string uid);
    // A kind the caller holds (a row shows one).
    explicit HireTransportAction(const CaramoraUpgradesSet& kind);

    ActionCheck Check() const override;
    void Apply() override;
    // What the next hire of this kind costs: the tutorial's first truck is on the house, because the
    // tutorial waits for it long before a new player could pay for one.
    double Cost() const;

    static constexpr const char* kTutorialTruck = "UID_TRUCK1";

private:
    int LevelsOnHire() const;

    const CaramoraUpgradesSet* m_kind;
    std::string m_uid;
};

}  // namespace Caramora
