#pragma once
// The vehicle models the world sends along its roads and waters: every car template of the cars
// folder for the public traffic, and one entry per vehicle on hire, drawn with the model of its
// kind's highest level on hire. The hired vehicles of each kind take turns.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Resources.h"
#include "src/core/IEventManager.h"
#include "src/data/CaramoraTransportTypes.h"

namespace Caramora {

class EnvironmentAssetsLoader : public eng::Component {
public:
    using eTransportTypes = CaramoraTransportTypes::eTransportTypes;
    static constexpr const char* kCarsFolder = "Buildings/Custom/Transport/Cars";

    struct PlayerOwnedTransport {
        std::string resourcePath;
        eTransportTypes type = eTransportTypes::eInvalidValue;
    };

    void Start() override;
    void OnDestroy() override;

    void LoadCars();
    void LoadPlayerTransportData(const Orlu::Events::EventArg& evt = {});
    void LoadPlayerOwnedTransport();
    // Absent while the cars folder is empty.
    const eng::Prefab* GetRandomPublicCar() const;
    // Absent when none of that kind is on hire, or when the turn falls on a model that did not load.
    const eng::Prefab* GetNextTruckOwned();
    const eng::Prefab* GetNextTrainOwned();
    const eng::Prefab* GetNextBoatOwned();

    // Set up in the scene.
    std::string m_carsFolder = kCarsFolder;
    // Rebuilt from the hire records by LoadPlayerTransportData.
    std::vector<PlayerOwnedTransport> m_playerOwnedTransport;

private:
    static eTransportTypes TypeOf(const std::string& uid);
    static const eng::Prefab* Next(const std::vector<const eng::Prefab*>& list, int& index);

    std::vector<const eng::Prefab*> m_listCars;
    std::vector<const eng::Prefab*> m_listTrucks;
    std::vector<const eng::Prefab*> m_listTrains;
    std::vector<const eng::Prefab*> m_listBoats;
    int m_trucksIndex = 0;
    int m_trainsIndex = 0;
    int m_boatsIndex = 0;
};

}  // namespace Caramora
