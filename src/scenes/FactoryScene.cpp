#include "src/scenes/FactoryScene.h"

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/math/Quat.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/ui/RectTransform.h"
#include "src/competition/EfficiencyManager.h"
#include "src/competition/InWorldLeaderboard.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/interaction/WorldText.h"
#include "src/scenes/BuildingPrefabs.h"
#include "src/scenes/FactoryLifePrefabs.h"
#include "src/scenes/ProductionLinePrefabs.h"
#include "src/scenes/TrafficPrefabs.h"
#include "src/scenes/VehiclePrefabs.h"
#include "src/scenes/WorldPrefabs.h"
#include "src/world/BuildingUpgradeSpawnManager.h"
#include "src/world/BuildingUpgradeSpawner.h"
#include "src/world/FactoryBuildup.h"
#include "src/world/WorldServices.h"

namespace Caramora {
namespace {

// One flag per factory scene: "FACTORY_BUILT_Factory01" and so on.
constexpr const char* kBuiltSaveKeyPrefix = "FACTORY_BUILT_";
// The building rises as a pale blue frame before it takes on its colours.
constexpr eng::Color kBuildUpColour{0.55f, 0.8f, 1.0f, 1};

// One marker per entry of the layout's "buildingMarkers": {"uid", "category" ("factory" or
// "transport"), "position"}.
void BuildingMarkers(eng::Scene& scene, const nlohmann::json& markers) {
    eng::Resources& resources = eng::Runtime::Get().GetResources();
    if (DataManager* data = GlobalController::DataManager()) BuildingPrefabs::Register(resources, *data);
    // A bought machine is greeted by a small burst over its marker.
    resources.RegisterPrefab(BuildingUpgradeSpawnManager::kFireworkPath, [](eng::Object& root) {
        // Celebration is also given the factory's building section; the burst passes a small
        // object with nothing but a size.
        WorldPrefabs::Celebration(root, nlohmann::json{{"size", {3, 1, 3}}});
    });
    // Created before the markers, so the manager is already in the scene when the first spawner is
    // added.
    scene.CreateObject(BuildingUpgradeSpawner::kSpawnManagerName).AddComponent<BuildingUpgradeSpawnManager>();
    for (const auto& entry : markers) {
        if (!entry.is_object()) continue;
        // A missing uid gives an empty one, and the marker is created nonetheless.
        const std::string uid = entry.value("uid", "");
        eng::Object& marker = scene.CreateObject("BuildingMarker_" + uid);
        marker.transform().localPosition =
            WorldPrefabs::ReadVec3(entry.value("position", nlohmann::json()), {});
        auto& spawner = marker.AddComponent<BuildingUpgradeSpawner>();
        spawner.m_uidToUse = uid;
        // Anything but "transport" counts as a factory upgrade, including a missing or misspelt
        // category.
        spawner.m_upgradeType = entry.value("category", "factory") == "transport"
                                    ? ObjectCategory::eTransportUpgrade
                                    : ObjectCategory::eFactoryUpgrade;
        spawner.m_buildingParent = &marker.CreateChild("Building");
    }
}

// The closed and the cut-open building, and its one-time build-up, remembered per factory scene.
void FactoryBuilding(const eng::Scene& scene, eng::Object& factory, const nlohmann::json& layout) {
    auto& buildup = factory.AddComponent<FactoryBuildup>();
    buildup.m_profileSaveId = std::string(kBuiltSaveKeyPrefix) + scene.Name();
    // The closed and the cut view are both built here, under the same factory object.
    buildup.m_factorySolid = &WorldPrefabs::FactoryBuilding(factory, layout);
    buildup.m_factoryCutView = &WorldPrefabs::FactoryCutView(factory, layout);
    buildup.m_factoryBuildUpMaterial = eng::Material::Create("FactoryBuildUp", kBuildUpColour);
    buildup.m_buildingHeight = WorldPrefabs::FactorySize(layout).y;
    // Copies the section into the closure. Build passes a temporary, so a reference would dangle
    // by the time the effect runs.
    buildup.m_endEffect = [layout](eng::Object& root) { WorldPrefabs::Celebration(root, layout); };
}

void ProductionLine(eng::Scene& scene, eng::Object& factory, const nlohmann::json& line) {
    if (DataManager* data = GlobalController::DataManager())
        ProductionLinePrefabs::RegisterSweets(eng::Runtime::Get().GetResources(), *data);
    ProductionLinePrefabs::Build(scene, factory, line);
}

// The life around the factory, on the scenery laid out before it.
void Surroundings(eng::Scene& scene, const nlohmann::json& layout) {
    if (DataManager* data = GlobalController::DataManager())
        VehiclePrefabs::Register(eng::Runtime::Get().GetResources(), *data);
    eng::Object& trees = scene.CreateObject("Trees");
    eng::Object& ducks = scene.CreateObject("Ducks");
    eng::Object& sheep = scene.CreateObject("Sheep");
    FactoryLifePrefabs::Animals(scene, layout.value("animals", nlohmann::json::array()), ducks, sheep);
    for (const auto& prop : layout.value("props", nlohmann::json::array()))
        if (prop.is_object()) WorldPrefabs::Prop(scene, prop, &trees);
    TrafficPrefabs::Build(scene, layout.value("traffic", nlohmann::json::object()), WorldServices::FromGame(),
                          trees, ducks, sheep);
}

// The efficiency board by the road: a panel on two posts, its score and countdown written over it.
void Board(eng::Scene& scene, const nlohmann::json& layout) {
    if (!layout.is_object()) return;
    eng::Object& board = scene.CreateObject("InWorldLeaderboard");
    board.transform().localPosition = WorldPrefabs::ReadVec3(layout.value("position", nlohmann::json()), {});
    board.transform().localRotation = eng::Quat::Euler(0, layout.value("rotation", 0.0f), 0);
    constexpr eng::Color kPost{0.35f, 0.3f, 0.3f, 1};
    for (int side = -1; side <= 1; side += 2)
        WorldPrefabs::Shape(board, side < 0 ? "PostL" : "PostR", eng::Primitive::Cylinder,
                            {2.6f * static_cast<float>(side), 0, 0}, {0.35f, 3.5f, 0.35f}, kPost);
    WorldPrefabs::Shape(board, "Panel", eng::Primitive::Box, {0, 4.6f, 0}, {6.5f, 3.4f, 0.3f},
                        {0.2f, 0.25f, 0.45f, 1});
    auto& shown =
        board.AddComponent<InWorldLeaderboard>([] { return GlobalController::Get<EfficiencyManager>(); });
    const auto label = [&scene, &board](const char* name, float size, float height) {
        WorldText& text = WorldText::Create(scene, name, size);
        text.m_anchor = &board;
        text.m_offset = {0, height, 0};
        text.Label().color = {1, 1, 1, 1};
        // Room for the two lines of the score.
        text.gameObject().GetComponent<eng::ui::RectTransform>()->sizeDelta = {260, 2.6f * size};
        return &text;
    };
    shown.m_mainText = label("BoardEfficiency", 18, 8.0f);
    shown.m_countdownText = label("BoardCountdown", 14, 5.6f);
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
    FactoryBuilding(scene, factory, layout.value("building", nlohmann::json::object()));
    ProductionLine(scene, factory, layout.value("line", nlohmann::json::object()));
    FactoryLifePrefabs::Workers(scene, factory, layout.value("workers", nlohmann::json::object()));
    FactoryLifePrefabs::GrowZone(scene, layout.value("growZone", nlohmann::json::object()));
    BuildingMarkers(scene, layout.value("buildingMarkers", nlohmann::json::array()));
    Surroundings(scene, layout);
    Board(scene, layout.value("board", nlohmann::json()));
}

}  // namespace Caramora
