#pragma once
// The life around the factory: public cars on the roads, the player's hired trucks, trains and boats
// sent to the factory in batches, planes crossing the sky, the golden rams' saved timetable, and how
// many trees and animals show, following the staff settings.

#include <array>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/platform/Resources.h"
#include "src/core/IEventManager.h"
#include "src/world/GoldenRamSchedule.h"
#include "src/world/SceneryDensity.h"
#include "src/world/WorldServices.h"

namespace Caramora {

class AgentSpawner;
class EnvironmentAssetsLoader;
class TrainCrossingController;

class EnvironmentManager : public eng::Component {
public:
    static constexpr const char* kObjectName = "EnvironmentManager";
    static constexpr std::size_t kPublicCarRoutes = 3;

    enum class VehicleKind { Car, Truck, Train, Boat, Count };
    static const char* KindName(VehicleKind kind);

    // How the vehicles of one kind travel and load (scene settings).
    struct VehicleSettings {
        float minSpeed = 10;
        float maxSpeed = 20;
        float fillUpSeconds = 2;
        int cratesToCollect = 10;
    };

    explicit EnvironmentManager(WorldServices services);

    eng::Handle<EnvironmentAssetsLoader> m_assetLoader;
    std::vector<eng::Handle<AgentSpawner>> m_PublicCarSpawners;
    eng::Handle<AgentSpawner> m_TruckAgentSpawner;
    eng::Handle<AgentSpawner> m_TrainAgentSpawner;
    eng::Handle<AgentSpawner> m_BoatAgentSpawner;
    eng::Handle<TrainCrossingController> m_crossing;
    std::array<VehicleSettings, static_cast<std::size_t>(VehicleKind::Count)> m_vehicleSettings{};
    eng::Prefab m_planeTemplate;
    eng::Vec3 m_planeCrossOverCentre{};
    float m_planeCrossOverPointRadius = 1;
    float m_planeCrossOverStartRadius = 10;
    eng::Handle<eng::Object> m_treesParent;
    eng::Handle<eng::Object> m_duckParent;
    eng::Handle<eng::Object> m_sheepParent;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Sends a vehicle of `kind` built from `model` down `spawner`'s route; absent without either.
    eng::Object* Send(AgentSpawner* spawner, const eng::Prefab* model, VehicleKind kind);
    // The vehicles on the routes now, by kind.
    std::array<int, static_cast<std::size_t>(VehicleKind::Count)> VehiclesInWorld() const;
    const SceneryDensity& Trees() const { return m_trees; }
    const SceneryDensity& Animals() const { return m_animals; }
    bool PreloaderFinished() const { return m_preloaderFinished; }
    float PlayerTransportTimer() const { return m_playerTransportTimer; }

private:
    void OnPreloaderFinished(const Orlu::Events::EventArg& evt);
    void SendPlayerTransport();
    void ScheduleCar(std::size_t route);
    void SchedulePlane();
    void LaunchPlane();
    void Dress(eng::Object& vehicle, VehicleKind kind) const;
    void WriteState(nlohmann::json& state) const;
    const VehicleSettings& Settings(VehicleKind kind) const {
        return m_vehicleSettings[static_cast<std::size_t>(kind)];
    }
    float GameVar(const char* uid, float fallback) const;

    WorldServices m_services;
    std::optional<GoldenRamSchedule> m_goldenRams;
    SceneryDensity m_trees;
    SceneryDensity m_animals;
    float m_playerTransportSpawnRate = 15;
    float m_playerTransportTimer = 0;
    float m_planeSpawnMinTime = 10;
    float m_planeSpawnMaxTime = 12;
    bool m_preloaderFinished = false;
    bool m_planesStarted = false;
};

}  // namespace Caramora
