#pragma once
// A marker in a factory scene where the building of one upgrade stands: the model of the level
// owned (or a default model while none is), under the marker's building parent.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "src/data/CaramoraUpgradesSet.h"

namespace Caramora {

class BuildingUpgradeSpawnManager;

enum class ObjectCategory {
    eFactoryUpgrade = 0,
    eResearchUpgrade = 1,
    eTransportUpgrade = 2,
    eTransportSlotUpgrade = 3,
    eBoosts = 4,
    eShop = 5
};

class BuildingUpgradeSpawner : public eng::Component {
public:
    static constexpr const char* kSpawnManagerName = "BuildingUpgradeSpawnManager";

    void Start() override;
    void OnDestroy() override;

    const std::string& GetLinkedUID() const { return m_uidToUse; }
    void CreateBuildings();
    void LoadObject(const std::string& path);
    void ClearBuildings();

    // Set up in the scene.
    ObjectCategory m_upgradeType = ObjectCategory::eFactoryUpgrade;
    std::string m_uidToUse;
    std::string m_defaultUidToSpawn;
    eng::Handle<eng::Object> m_buildingParent;

private:
    int OwnedLevel() const;

    eng::Handle<BuildingUpgradeSpawnManager> m_spawnManager;
    std::optional<CaramoraUpgradesSet> m_linkedUpgradeSet;
};

}  // namespace Caramora
