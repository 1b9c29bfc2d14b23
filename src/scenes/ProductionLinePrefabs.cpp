#include "src/scenes/ProductionLinePrefabs.h"

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/OnStartSendEvent.h"
#include "src/data/DataManager.h"
#include "src/interaction/SweetAction.h"
#include "src/scenes/WorldPrefabs.h"
#include "src/world/ConveyerBelt.h"
#include "src/world/ConveyerManager.h"
#include "src/world/FtueGoldenSweet.h"
#include "src/world/PackagingRoomManager.h"
#include "src/world/Stamper.h"
#include "src/world/SugarStorageLink.h"
#include "src/world/SweetBehaviour.h"
#include "src/world/SweetSpawner.h"
#include "src/world/SweetSpawnerController.h"

namespace Caramora {
namespace {

using eng::Color;
using eng::Object;
using eng::Primitive;
using eng::Vec3;

constexpr Color kBelt{0.3f, 0.3f, 0.34f, 1};
constexpr Color kMetal{0.75f, 0.72f, 0.7f, 1};
constexpr Color kDispenser{0.55f, 0.75f, 0.9f, 1};
constexpr Color kPress{0.85f, 0.3f, 0.35f, 1};
constexpr Color kRoom{0.92f, 0.86f, 0.74f, 1};
constexpr Color kCrate{0.78f, 0.58f, 0.32f, 1};
constexpr Color kSugar{0.98f, 0.97f, 0.95f, 1};
constexpr Color kGoldSweet{1, 0.78f, 0.15f, 1};
// The belts' top; sweets ride just above it.
constexpr float kBeltHeight = 1.05f;
constexpr float kSweetRide = 0.3f;

// Keeps the order of the list, which is the direction of travel. An empty list gives an empty
// path, and Build then lays no dispenser or belts.
std::vector<Vec3> ReadPoints(const nlohmann::json& list) {
    std::vector<Vec3> points;
    for (const auto& p : list) points.push_back(WorldPrefabs::ReadVec3(p, {}));
    return points;
}

// One belt between two points of the path, level at the belts' height.
void Belt(Object& line, int index, Vec3 from, Vec3 to) {
    const Vec3 mid = (from + to) * 0.5f;
    const Vec3 span = to - from;
    const float length = Vec3{span.x, 0, span.z}.Length();
    Object& belt =
        WorldPrefabs::Shape(line, "Belt" + std::to_string(index), Primitive::Box,
                            {mid.x, kBeltHeight - 0.15f, mid.z}, {length + 1.2f, 0.3f, 1.4f}, kBelt);
    belt.transform().localRotation = eng::Quat::LookRotation({span.z, 0, -span.x});
    belt.AddComponent<ConveyerBelt>().m_lengthScale = length;
    for (int leg = 0; leg < 2; ++leg)
        WorldPrefabs::Shape(line, "Leg" + std::to_string(index) + "_" + std::to_string(leg), Primitive::Box,
                            Vec3{mid.x, 0.45f, mid.z} + span * (leg == 0 ? -0.35f : 0.35f),
                            {0.3f, 0.9f, 0.3f}, kMetal);
}

void Dispenser(Object& line, Vec3 at) {
    Object& dispenser = line.CreateChild("Dispenser");
    dispenser.transform().localPosition = at;
    WorldPrefabs::Shape(dispenser, "Hopper", Primitive::Cone, {0, 2.4f, 0}, {1.8f, -1.4f, 1.8f}, kDispenser);
    WorldPrefabs::Shape(dispenser, "Column", Primitive::Cylinder, {0, 1.5f, 0}, {0.7f, 0.6f, 0.7f}, kMetal);
    dispenser.AddComponent<Orlu::Events::OnStartSendEvent>(EventNames::m_DispenserActivated);
    Object& spawn = dispenser.CreateChild("SweetSpawner");
    spawn.transform().localPosition = {0, kBeltHeight + kSweetRide, 0};
}

void Press(Object& line, Vec3 at) {
    Object& frame = line.CreateChild("Press");
    frame.transform().localPosition = at;
    WorldPrefabs::Shape(frame, "PillarL", Primitive::Box, {0, 1.4f, -0.9f}, {0.3f, 2.8f, 0.3f}, kMetal);
    WorldPrefabs::Shape(frame, "PillarR", Primitive::Box, {0, 1.4f, 0.9f}, {0.3f, 2.8f, 0.3f}, kMetal);
    WorldPrefabs::Shape(frame, "Beam", Primitive::Box, {0, 2.8f, 0}, {0.6f, 0.3f, 2.1f}, kMetal);
    Object& stamp = frame.CreateChild("Stamp");
    stamp.transform().localPosition = {0, 1.45f, 0};
    WorldPrefabs::Shape(stamp, "Head", Primitive::Box, {}, {0.9f, 0.5f, 1.2f}, kPress);
    stamp.AddComponent<Stamper>();
}

void PackagingRoom(eng::Scene& scene, Object& line, const nlohmann::json& room) {
    const Vec3 at = WorldPrefabs::ReadVec3(room.value("position", nlohmann::json()), {});
    const int crates = std::clamp(room.value("crates", 4), 1, PackagingRoomManager::kMaxSweetsForTotalCrates);
    const int perRow = std::max(1, room.value("perRow", 2));
    scene.CreateObject(PackagingRoomManager::kObjectName).AddComponent<PackagingRoomManager>();
    Object& area = line.CreateChild("PackagingRoom");
    area.transform().localPosition = at;
    const float depth = 1.3f * static_cast<float>((crates + perRow - 1) / perRow);
    WorldPrefabs::Shape(area, "Floor", Primitive::Box, {0, 0.25f, depth / 2 - 0.6f},
                        {1.3f * static_cast<float>(perRow) + 0.6f, 0.1f, depth + 0.6f}, kRoom);
    Object& parent = area.CreateChild("Crates");
    for (int i = 0; i < crates; ++i) {
        const float x = (static_cast<float>(i % perRow) - static_cast<float>(perRow - 1) / 2) * 1.3f;
        WorldPrefabs::Shape(parent, "Crate" + std::to_string(i), Primitive::Box,
                            {x, 0.75f, 1.3f * static_cast<float>(i / perRow)}, {1.0f, 0.9f, 1.0f}, kCrate);
    }
    // The room tells its manager which crates it has, as a packaging room building does.
    Object* crateParent = &parent;
    auto& sender = area.AddComponent<Orlu::Events::OnStartSendEvent>(EventNames::m_PackagingRoomSpawned);
    sender.m_eventArg = crateParent;
}

void SugarTank(Object& factory, const nlohmann::json& tank) {
    if (!tank.is_object()) return;
    Object& link = factory.CreateChild("SugarStorage");
    link.transform().localPosition = WorldPrefabs::ReadVec3(tank.value("position", nlohmann::json()), {});
    WorldPrefabs::Shape(link, "Tank", Primitive::Cylinder, {0, 0, 0}, {2.6f, 4.2f, 2.6f},
                        {0.8f, 0.9f, 0.95f, 1});
    Object& volume =
        WorldPrefabs::Shape(link, "Sugar", Primitive::Cylinder, {0, 0.1f, 0}, {2.75f, 4.0f, 2.75f}, kSugar);
    auto& storage = link.AddComponent<SugarStorageLink>();
    storage.m_volume = &volume;
    Object& joint = link.CreateChild("Joint");
    joint.SetTag(SugarStorageLink::kPipeLinkTag);
    joint.transform().localPosition = {0, 2.6f, 0};
    joint.transform().localRotation = eng::Quat::AngleAxis(90, {0, 1, 0});
    Object& end = factory.CreateChild("PipeEnd");
    end.SetTag(SugarStorageLink::kFactoryLinkTag);
    end.transform().localPosition = WorldPrefabs::ReadVec3(tank.value("pipeEnd", nlohmann::json()), {});
    storage.m_cableTemplate = [](Object& root) {
        WorldPrefabs::Shape(root, "Cable", Primitive::Cylinder, {0.5f, 0, 0}, {1, 0.35f, 0.35f}, kMetal)
            .transform()
            .localRotation = eng::Quat::AngleAxis(90, {0, 0, 1});
    };
}

// A wrapped sweet that the player can tap.
SweetBehaviour& Sweet(Object& root, const std::shared_ptr<eng::Material>& gold,
                      const std::shared_ptr<eng::Material>& hue) {
    WorldPrefabs::Shape(root, "Body", Primitive::Sphere, {}, {0.55f, 0.45f, 0.45f},
                        ProductionLinePrefabs::kSweetTint);
    WorldPrefabs::Shape(root, "WrapL", Primitive::Cone, {-0.36f, 0, 0}, {0.3f, 0.3f, 0.3f},
                        ProductionLinePrefabs::kSweetTint)
        .transform()
        .localRotation = eng::Quat::AngleAxis(-90, {0, 0, 1});
    WorldPrefabs::Shape(root, "WrapR", Primitive::Cone, {0.36f, 0, 0}, {0.3f, 0.3f, 0.3f},
                        ProductionLinePrefabs::kSweetTint)
        .transform()
        .localRotation = eng::Quat::AngleAxis(90, {0, 0, 1});
    auto& action = root.AddComponent<SweetAction>();
    action.m_bounds.m_radius = 0.6f;
    auto& sweetBehaviour = root.AddComponent<SweetBehaviour>();
    sweetBehaviour.m_goldMaterial = gold;
    sweetBehaviour.m_hueShiftMaterial = hue;
    return sweetBehaviour;
}

// The tutorial's golden sweet, hidden over the belt until its lesson shows it.
void LessonSweet(eng::Scene& scene, Vec3 at) {
    Object& holder = scene.CreateObject(FtueGoldenSweet::kObjectName);
    Object& sweet = holder.CreateChild("Sweet");
    // Switched off before its parts are made, so nothing of it wakes (or draws a random number)
    // until the lesson shows it.
    sweet.SetActive(false);
    sweet.transform().localPosition = at;
    sweet.transform().localScale = {2, 2, 2};
    auto& behaviour = Sweet(sweet, eng::Material::Create("GoldenSweet", kGoldSweet), nullptr);
    behaviour.m_ftueDummy = true;
    holder.AddComponent<FtueGoldenSweet>().m_sweet = &behaviour;
}

}  // namespace

void ProductionLinePrefabs::RegisterSweets(eng::Resources& resources, const DataManager& data) {
    auto gold = eng::Material::Create("GoldenSweet", kGoldSweet);
    auto hue = eng::Material::Create("SweetHueShift", kSweetTint);
    for (const SweetData& sweet : data.GetSweets())
        resources.RegisterPrefab(sweet.ResourcePath(), [gold, hue](Object& root) { Sweet(root, gold, hue); });
}

void ProductionLinePrefabs::Build(eng::Scene& scene, Object& factory, const nlohmann::json& line) {
    const std::vector<Vec3> path = ReadPoints(line.value("path", nlohmann::json::array()));
    Object& belts = factory.CreateChild("Line");
    scene.CreateObject(SweetSpawnerController::kObjectName).AddComponent<SweetSpawnerController>();
    auto& conveyer = scene.CreateObject(ConveyerManager::kObjectName).AddComponent<ConveyerManager>();
    conveyer.m_beltMaterial = eng::Material::Create("ConveyerBelt", kBelt);
    if (path.size() >= 2) {
        Dispenser(belts, path.front());
        // The last step of the path is the drop into the packaging room; belts run up to it.
        for (std::size_t i = 0; i + 2 < path.size(); ++i)
            Belt(belts, static_cast<int>(i), path[i], path[i + 1]);
        std::vector<Vec3> ride;
        for (const Vec3& p : path)
            ride.push_back(factory.transform().TransformPoint(p + Vec3{0, kBeltHeight + kSweetRide, 0}));
        ride.back().y = factory.transform().Position().y + 0.8f;
        conveyer.SetPath(std::move(ride));
    }
    if (line.contains("press")) Press(belts, WorldPrefabs::ReadVec3(line["press"], {}));
    PackagingRoom(scene, belts, line.value("packaging", nlohmann::json::object()));
    SugarTank(factory, line.value("sugarTank", nlohmann::json()));
    if (Object* marker = belts.FindChild("Dispenser/SweetSpawner")) marker->AddComponent<SweetSpawner>();
    if (path.size() >= 2)
        LessonSweet(scene, factory.transform().TransformPoint(path[path.size() / 2] +
                                                              Vec3{0, kBeltHeight + 1.5f, 0}));
}

}  // namespace Caramora
