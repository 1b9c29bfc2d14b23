#include "src/scenes/FactoryScene.h"

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/OnStartSendEvent.h"
#include "src/data/DataManager.h"
#include "src/scenes/BuildingPrefabs.h"
#include "src/scenes/WorldPrefabs.h"
#include "src/world/BuildingUpgradeSpawnManager.h"
#include "src/world/BuildingUpgradeSpawner.h"

namespace Caramora {
namespace {

// One marker per entry of the layout's "buildingMarkers": {"uid", "category" ("factory" or
// "transport"), "position"}.
void BuildingMarkers(eng::Scene& scene, const nlohmann::json& markers) {
    if (DataManager* data = GlobalController::DataManager())
        BuildingPrefabs::Register(eng::Runtime::Get().GetResources(), *data);
    scene.CreateObject(BuildingUpgradeSpawner::kSpawnManagerName).AddComponent<BuildingUpgradeSpawnManager>();
    for (const auto& entry : markers) {
        if (!entry.is_object()) continue;
        const std::string uid = entry.value("uid", "");
        eng::Object& marker = scene.CreateObject("BuildingMarker_" + uid);
        marker.transform().localPosition =
            WorldPrefabs::ReadVec3(entry.value("position", nlohmann::json()), {});
        auto& spawner = marker.AddComponent<BuildingUpgradeSpawner>();
        spawner.m_uidToUse = uid;
        spawner.m_upgradeType = entry.value("category", "factory") == "transport"
                                    ? ObjectCategory::eTransportUpgrade
                                    : ObjectCategory::eFactoryUpgrade;
        spawner.m_buildingParent = &marker.CreateChild("Building");
    }
}

}  // namespace

void FactoryScene::Build(eng::Scene& scene) {
    const nlohmann::json layout = WorldPrefabs::LoadLayout(scene.Name());
    eng::Object& ground = scene.CreateObject("Ground");
    ground.transform().localScale =
        WorldPrefabs::ReadVec3(layout.value("groundSize", nlohmann::json()), {40, 1, 40});
    eng::Object& factory = scene.CreateObject("Factory");
    factory.transform().localPosition =
        WorldPrefabs::ReadVec3(layout.value("factoryPosition", nlohmann::json()), {2, 0, 19});
    WorldPrefabs::FactoryBuilding(factory, layout.value("building", nlohmann::json::object()));
    factory.CreateChild("Dispenser")
        .AddComponent<Orlu::Events::OnStartSendEvent>(EventNames::m_DispenserActivated);
    for (const auto& prop : layout.value("props", nlohmann::json::array()))
        if (prop.is_object()) WorldPrefabs::Prop(scene, prop);
    BuildingMarkers(scene, layout.value("buildingMarkers", nlohmann::json::array()));
}

}  // namespace Caramora
