#pragma once
// Keeps the factory scene's building markers and rebuilds their buildings: all of them once the
// factory scene is in, one upgrade's after a purchase, the rail's and dock's after a contract change.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/platform/Resources.h"
#include "src/core/IEventManager.h"

namespace Caramora {

class BuildingUpgradeSpawner;

class BuildingUpgradeSpawnManager : public eng::Component {
public:
    static inline const std::vector<std::string> UidsToRefreshWhenContractUpgrades{"UID_RAIL", "UID_DOCK"};
    static constexpr const char* kFireworkPath = "ParticleSystem/Prefabs/Firework";
    // How long one celebration stays before it is removed.
    static constexpr double kFireworkSeconds = 3.0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RegisterSpawn(BuildingUpgradeSpawner& spawner);
    void UnregisterSpawn(BuildingUpgradeSpawner& spawner);
    std::vector<BuildingUpgradeSpawner*> GetSpawnersFromUID(const std::string& uid) const;
    void CreateBuilding(const std::string& uid);
    void CreateBuilding(BuildingUpgradeSpawner& spawner);
    void CreateContractBuildings();
    void CreateAllBuildings(const Orlu::Events::EventArg& evt = {});
    void ClearAllBuildings();
    // One firework at the marker (none when the template is missing).
    void SpawnUpgradeCelebrationParticles(BuildingUpgradeSpawner& spawner);

    std::size_t SpawnerCount() const { return m_spawnerList.size(); }

private:
    void CreateBuildingsByUIDFromEvent(const Orlu::Events::EventArg& evt);
    void ContractUpgradedEvent(const Orlu::Events::EventArg& evt);

    std::vector<eng::Handle<BuildingUpgradeSpawner>> m_spawnerList;
    eng::Prefab m_firework;
};

}  // namespace Caramora
