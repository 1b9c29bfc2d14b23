#include "src/scenes/TrafficPrefabs.h"

#include <cmath>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/math/Quat.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "src/audio/AudioLink.h"
#include "src/interaction/BiPlane.h"
#include "src/interaction/RamAction.h"
#include "src/scenes/WorldPrefabs.h"
#include "src/world/AgentSpawner.h"
#include "src/world/EnvironmentAssetsLoader.h"
#include "src/world/EnvironmentManager.h"
#include "src/world/IntersectionController.h"
#include "src/world/TrainCrossingController.h"
#include "src/world/WaypointManager.h"
#include "src/world/WaypointNode.h"
#include "src/world/WorldServices.h"

namespace Caramora {
namespace {

using eng::Color;
using eng::Object;
using eng::Primitive;
using eng::Vec3;
using Kind = EnvironmentManager::VehicleKind;
using NodeType = Node::WaypointNodeType;

constexpr Color kAsphalt{0.36f, 0.36f, 0.4f, 1};
constexpr Color kLine{0.95f, 0.95f, 0.9f, 1};
constexpr Color kSleeper{0.45f, 0.32f, 0.22f, 1};
constexpr Color kRail{0.7f, 0.7f, 0.75f, 1};
constexpr Color kPlank{0.6f, 0.45f, 0.28f, 1};
constexpr Color kPole{0.25f, 0.25f, 0.28f, 1};
constexpr Color kRed{0.95f, 0.15f, 0.15f, 1};
constexpr Color kAmber{1, 0.7f, 0.1f, 1};
constexpr Color kGreen{0.2f, 0.9f, 0.3f, 1};
constexpr Color kDark{0.15f, 0.15f, 0.15f, 1};
constexpr Color kGolden{1, 0.8f, 0.25f, 1};
constexpr Color kBarrier{0.95f, 0.95f, 0.95f, 1};

Vec3 Read(const nlohmann::json& j) {
    return WorldPrefabs::ReadVec3(j, {});
}

float Yaw(Vec3 from, Vec3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * 57.29578f;
}

// A flat strip from `a` to `b`, `width` wide, `lift` above the ground.
Object& Strip(Object& parent, const std::string& name, Vec3 a, Vec3 b, float width, float lift,
              Color colour) {
    const Vec3 d = b - a;
    Object& strip = WorldPrefabs::Shape(parent, name, Primitive::Box, (a + b) * 0.5f + Vec3{0, lift, 0},
                                        {width, 0.1f, std::sqrt(d.x * d.x + d.z * d.z)}, colour);
    strip.transform().localRotation = eng::Quat::Euler(0, Yaw(a, b), 0);
    return strip;
}

void Roads(Object& root, const nlohmann::json& roads) {
    int i = 0;
    for (const auto& road : roads) {
        const Vec3 a = Read(road.value("from", nlohmann::json())),
                   b = Read(road.value("to", nlohmann::json()));
        const std::string n = std::to_string(i++);
        Strip(root, "Road" + n, a, b, road.value("width", 6.0f), 0.02f, kAsphalt);
        Strip(root, "Line" + n, a, b, 0.25f, 0.05f, kLine);
    }
}

void Railway(Object& root, const nlohmann::json& rail) {
    if (!rail.is_object()) return;
    const Vec3 a = Read(rail.value("from", nlohmann::json())), b = Read(rail.value("to", nlohmann::json()));
    Strip(root, "Ballast", a, b, 3.2f, 0.02f, {0.55f, 0.52f, 0.48f, 1});
    const Vec3 d = b - a;
    const float length = d.Length();
    const Vec3 side = length > 0 ? Vec3{d.z, 0, -d.x} * (1 / length) : Vec3{1, 0, 0};
    const int sleepers = static_cast<int>(length / 1.5f);
    for (int i = 0; i <= sleepers; ++i) {
        const Vec3 at = a + d * (static_cast<float>(i) / static_cast<float>(std::max(sleepers, 1)));
        Strip(root, "Sleeper" + std::to_string(i), at - side * 1.2f, at + side * 1.2f, 0.4f, 0.08f, kSleeper);
    }
    for (int s = -1; s <= 1; s += 2)
        Strip(root, s < 0 ? "RailL" : "RailR", a + side * (0.7f * static_cast<float>(s)),
              b + side * (0.7f * static_cast<float>(s)), 0.15f, 0.2f, kRail);
}

void Dock(Object& root, const nlohmann::json& dock) {
    if (!dock.is_object()) return;
    const Vec3 a = Read(dock.value("from", nlohmann::json())), b = Read(dock.value("to", nlohmann::json()));
    Strip(root, "Pier", a, b, 3.0f, 0, kPlank);
    const Vec3 d = b - a;
    for (int i = 0; i <= 4; ++i)
        WorldPrefabs::Shape(root, "Post" + std::to_string(i), Primitive::Cylinder,
                            a + d * (static_cast<float>(i) / 4) + Vec3{1.6f, -2, 0}, {0.4f, 2.2f, 0.4f},
                            kSleeper);
}

NodeType TypeOf(const std::string& type) {
    static const std::map<std::string, NodeType> kTypes{{"start", NodeType::Start},
                                                        {"decision", NodeType::Decision},
                                                        {"response", NodeType::Response},
                                                        {"end", NodeType::End}};
    const auto it = kTypes.find(type);
    return it == kTypes.end() ? NodeType::Normal : it->second;
}

// A route with its points and the spawner that feeds it. Points are [x, y, z] or
// {"at": [x, y, z], "type": "decision" | "response" | "end"}.
AgentSpawner& Route(eng::Scene& scene, const std::string& name, const nlohmann::json& route) {
    Object& object = scene.CreateObject("Route_" + name);
    auto& manager = object.AddComponent<WaypointManager>();
    manager.rotationMode = WaypointRotationMode::Snap;
    manager.nodeProximityDistance = 0.3f;
    int i = 0;
    for (const auto& p : route.value("points", nlohmann::json::array())) {
        Object& point = object.CreateChild("P" + std::to_string(i++));
        point.transform().localPosition = Read(p.is_object() ? p.value("at", nlohmann::json()) : p);
        point.AddComponent<WaypointNode>().m_NodeType = TypeOf(p.is_object() ? p.value("type", "") : "");
        manager.waypointNodes.emplace_back(point);
    }
    auto& spawner = object.AddComponent<AgentSpawner>();
    spawner.m_SpawnByDefault = false;
    if (manager.NodeQuantity() > 0) spawner.m_spawnPosition = manager.waypointNodes[0].Position();
    if (manager.NodeQuantity() > 1)
        spawner.m_spawnRotation = eng::Quat::Euler(
            0, Yaw(manager.waypointNodes[0].Position(), manager.waypointNodes[1].Position()), 0);
    const auto range = route.value("spawnRange", nlohmann::json::array({4, 9}));
    if (range.is_array() && range.size() == 2) {
        spawner.m_SpawnRange[0] = range[0].get<float>();
        spawner.m_SpawnRange[1] = range[1].get<float>();
    }
    return spawner;
}

// The route points named "route:index" in `names`, e.g. "car2:1".
std::vector<eng::Handle<WaypointNode>> Points(eng::Scene& scene, const nlohmann::json& names) {
    std::vector<eng::Handle<WaypointNode>> out;
    for (const auto& n : names) {
        const std::string name = n.is_string() ? n.get<std::string>() : "";
        const auto colon = name.find(':');
        Object* point = colon == std::string::npos
                            ? nullptr
                            : scene.Find("Route_" + name.substr(0, colon) + "/P" + name.substr(colon + 1));
        if (auto* node = point ? point->GetComponent<WaypointNode>() : nullptr)
            out.emplace_back(node);
        else
            eng::Log::Warning("Traffic signal wired to missing route point '" + name + "'");
    }
    return out;
}

// The points hold their traffic while `held(value)` says so.
void Wire(ExternalEnvironmentEvent& event, std::vector<eng::Handle<WaypointNode>> points, bool holdWhen) {
    for (const auto& p : points)
        if (WaypointNode* node = p.Get()) node->PauseStatusUpdate(!holdWhen);
    event.AddListener([points, holdWhen](bool value) {
        for (const auto& p : points)
            if (WaypointNode* node = p.Get()) node->PauseStatusUpdate(value == holdWhen);
    });
}

void SetColour(Object& o, Color colour) {
    if (auto* r = o.GetComponent<eng::MeshRenderer>()) r->sharedMaterial->SetColor(colour);
}

// A light post whose lamp changes between green and red through amber.
AnimationClips& TrafficLight(Object& parent, const std::string& name, Vec3 at) {
    Object& post = parent.CreateChild(name);
    post.transform().localPosition = at;
    WorldPrefabs::Shape(post, "Pole", Primitive::Cylinder, {}, {0.3f, 4, 0.3f}, kPole);
    Object& lamp =
        WorldPrefabs::Shape(post, "Lamp", Primitive::Sphere, {0, 4.3f, 0}, {0.9f, 0.9f, 0.9f}, kRed);
    auto& clips = post.AddComponent<AnimationClips>();
    auto change = [&lamp](Color to) {
        eng::Handle<Object> handle(&lamp);
        return [handle, to](Object&, float t) {
            if (Object* l = handle.Get()) SetColour(*l, t < 0.99f ? kAmber : to);
        };
    };
    clips.Add(IntersectionController::kGreenToRed, {1, false, change(kRed)});
    clips.Add(IntersectionController::kRedToGreen, {1, false, change(kGreen)});
    return clips;
}

void Intersection(eng::Scene& scene, Object& root, const nlohmann::json& layout) {
    if (!layout.is_object()) return;
    Object& o = root.CreateChild("Intersection");
    o.transform().localPosition = Read(layout.value("position", nlohmann::json()));
    auto& lights = o.AddComponent<IntersectionController>();
    lights.m_southLights = &TrafficLight(o, "SouthLights", {-4, 0, -4});
    lights.m_eastLights = &TrafficLight(o, "EastLights", {4, 0, -4});
    Wire(lights.m_ExternalEnvironmentEventNorthSouthLights,
         Points(scene, layout.value("northSouth", nlohmann::json())), false);
    Wire(lights.m_ExternalEnvironmentEventEastWestLights,
         Points(scene, layout.value("eastWest", nlohmann::json())), false);
}

// A barrier arm on a post, pivoting at the post: level when down, standing up when raised.
AnimationClips& Barrier(Object& parent, const std::string& name, Vec3 at, float yaw) {
    Object& post = parent.CreateChild(name);
    post.transform().localPosition = at;
    post.transform().localRotation = eng::Quat::Euler(0, yaw, 0);
    WorldPrefabs::Shape(post, "Post", Primitive::Box, {0, 0.6f, 0}, {0.4f, 1.2f, 0.4f}, kPole);
    Object& pivot = post.CreateChild("Pivot");
    pivot.transform().localPosition = {0, 1.1f, 0};
    WorldPrefabs::Shape(pivot, "Arm", Primitive::Box, {2.8f, 0, 0}, {5.6f, 0.25f, 0.25f}, kBarrier);
    auto& clips = post.AddComponent<AnimationClips>();
    eng::Handle<Object> arm(&pivot);
    auto swing = [arm](float from, float to) {
        return [arm, from, to](Object&, float t) {
            if (Object* p = arm.Get())
                p->transform().localRotation = eng::Quat::Euler(0, 0, from + (to - from) * t);
        };
    };
    clips.Add(TrainCrossingController::kBarDown, {1.2f, false, swing(80, 0)});
    clips.Add(TrainCrossingController::kBarUp, {1.2f, false, swing(0, 80)});
    pivot.transform().localRotation = eng::Quat::Euler(0, 0, 80);
    return clips;
}

void Crossing(eng::Scene& scene, Object& root, const nlohmann::json& layout,
              EnvironmentManager& environment) {
    if (!layout.is_object()) return;
    Object& o = root.CreateChild("TrainCrossing");
    o.transform().localPosition = Read(layout.value("position", nlohmann::json()));
    auto& crossing = o.AddComponent<TrainCrossingController>();
    crossing.m_barrierLeft = &Barrier(o, "BarrierLeft", {-3.5f, 0, -3}, 0);
    crossing.m_barrierRight = &Barrier(o, "BarrierRight", {3.5f, 0, 3}, 180);
    Object& lights = o.CreateChild("Lights");
    WorldPrefabs::Shape(lights, "Pole", Primitive::Cylinder, {-4.5f, 0, -3.5f}, {0.3f, 3, 0.3f}, kPole);
    Object& left =
        WorldPrefabs::Shape(lights, "LeftLight", Primitive::Sphere, {-4.5f, 3.2f, -3.5f}, {0, 0, 0}, kRed);
    Object& right =
        WorldPrefabs::Shape(lights, "RightLight", Primitive::Sphere, {-4.5f, 3.2f, -2.5f}, {0, 0, 0}, kRed);
    crossing.m_leftLight = &left;
    crossing.m_rightLight = &right;
    auto& flash = lights.AddComponent<AnimationClips>();
    eng::Handle<Object> l(&left), r(&right);
    flash.Add(TrainCrossingController::kLightFlash, {1, true, [l, r](Object&, float t) {
                                                         const float on = t < 0.5f ? 0.8f : 0,
                                                                     off = 0.8f - on;
                                                         if (Object* a = l.Get())
                                                             a->transform().localScale = {on, on, on};
                                                         if (Object* b = r.Get())
                                                             b->transform().localScale = {off, off, off};
                                                     }});
    crossing.m_lights = &flash;
    if (eng::AudioSource* bell = AudioLink::Place(lights, "Audio/World/crossing_bell", 0.3f, true)) {
        bell->Stop();
        crossing.m_bell = bell;
    }
    Wire(crossing.m_ExternalEnvironmentEventTrainCrossing,
         Points(scene, layout.value("holds", nlohmann::json())), true);
    environment.m_crossing = &crossing;
}

void Ram(Object& root, Vec3 at, const WorldServices& services) {
    Object& ram = root.CreateChild("GoldenRam" + std::to_string(root.ChildCount()));
    ram.transform().localPosition = at;
    WorldPrefabs::Shape(ram, "Fleece", Primitive::Sphere, {0, 0.9f, 0}, {1.4f, 1.0f, 1.9f}, kGolden);
    WorldPrefabs::Shape(ram, "Head", Primitive::Sphere, {0, 1.2f, 1}, {0.6f, 0.6f, 0.7f},
                        {0.55f, 0.4f, 0.2f, 1});
    for (int s = -1; s <= 1; s += 2)
        WorldPrefabs::Shape(ram, s < 0 ? "HornL" : "HornR", Primitive::Sphere,
                            {0.35f * static_cast<float>(s), 1.45f, 0.95f}, {0.35f, 0.35f, 0.35f},
                            {0.9f, 0.7f, 0.3f, 1});
    static std::vector<RamData> s_noRecords;
    auto& action = ram.AddComponent<RamAction>(services.ramRecords ? *services.ramRecords : s_noRecords,
                                               *services.random);
    action.m_bounds = {{0, 1, 0}, 1.6f};
}

eng::Prefab Plane(const WorldServices& services) {
    SceneryRandom* random = services.random;
    return [random](Object& root) {
        constexpr Color kBody{0.9f, 0.3f, 0.3f, 1};
        WorldPrefabs::Shape(root, "Fuselage", Primitive::Box, {}, {1.2f, 1.2f, 5}, kBody);
        WorldPrefabs::Shape(root, "WingTop", Primitive::Box, {0, 0.9f, 0.6f}, {8, 0.2f, 1.4f},
                            {0.95f, 0.9f, 0.8f, 1});
        WorldPrefabs::Shape(root, "WingLow", Primitive::Box, {0, -0.5f, 0.6f}, {8, 0.2f, 1.4f},
                            {0.95f, 0.9f, 0.8f, 1});
        WorldPrefabs::Shape(root, "Tail", Primitive::Box, {0, 0.8f, -2.3f}, {0.2f, 1.4f, 1}, kBody);
        WorldPrefabs::Shape(root, "Propeller", Primitive::Box, {0, 0, 2.6f}, {2.4f, 0.3f, 0.1f}, kDark);
        auto& plane = root.AddComponent<BiPlane>(*random);
        plane.m_bounds = {{}, 4.5f};
        plane.m_planeSfxAudioSource =
            AudioLink::Place(root.CreateChild("Engine"), "Audio/World/engine_plane", 0.25f, true);
    };
}

void Vehicles(EnvironmentManager& environment, const nlohmann::json& settings) {
    for (int k = 0; k < static_cast<int>(Kind::Count); ++k) {
        const nlohmann::json s =
            settings.value(EnvironmentManager::KindName(static_cast<Kind>(k)), nlohmann::json::object());
        auto& v = environment.m_vehicleSettings[static_cast<std::size_t>(k)];
        v.minSpeed = s.value("minSpeed", v.minSpeed);
        v.maxSpeed = s.value("maxSpeed", v.maxSpeed);
        v.fillUpSeconds = s.value("fillUpSeconds", v.fillUpSeconds);
        v.cratesToCollect = s.value("crates", v.cratesToCollect);
    }
}

}  // namespace

void TrafficPrefabs::Build(eng::Scene& scene, const nlohmann::json& traffic, const WorldServices& services,
                           Object& trees, Object& ducks, Object& sheep) {
    Object& ground = scene.CreateObject("Traffic");
    Roads(ground, traffic.value("roads", nlohmann::json::array()));
    Railway(ground, traffic.value("rail", nlohmann::json()));
    Dock(ground, traffic.value("dock", nlohmann::json()));
    const nlohmann::json routes = traffic.value("routes", nlohmann::json::object());
    std::map<std::string, AgentSpawner*> spawners;
    for (const auto& [name, route] : routes.items())
        if (route.is_object()) spawners[name] = &Route(scene, name, route);

    Object& o = scene.CreateObject(EnvironmentManager::kObjectName);
    o.SetActive(false);
    auto& environment = o.AddComponent<EnvironmentManager>(services);
    environment.m_assetLoader = &o.AddComponent<EnvironmentAssetsLoader>();
    for (const char* car : {"car0", "car1", "car2"})
        if (spawners.contains(car)) environment.m_PublicCarSpawners.emplace_back(spawners[car]);
    auto spawner = [&spawners](const char* name) {
        return spawners.contains(name) ? spawners[name] : nullptr;
    };
    environment.m_TruckAgentSpawner = spawner("truck");
    environment.m_TrainAgentSpawner = spawner("train");
    environment.m_BoatAgentSpawner = spawner("boat");
    Vehicles(environment, traffic.value("vehicles", nlohmann::json::object()));
    Intersection(scene, ground, traffic.value("intersection", nlohmann::json()));
    Crossing(scene, ground, traffic.value("crossing", nlohmann::json()), environment);
    const nlohmann::json planes = traffic.value("planes", nlohmann::json::object());
    environment.m_planeTemplate = Plane(services);
    environment.m_planeCrossOverCentre = Read(planes.value("center", nlohmann::json()));
    environment.m_planeCrossOverPointRadius = planes.value("pointRadius", 1.0f);
    environment.m_planeCrossOverStartRadius = planes.value("startRadius", 10.0f);
    Object& rams = scene.CreateObject("GoldenRams");
    for (const auto& at : traffic.value("rams", nlohmann::json::array())) Ram(rams, Read(at), services);
    environment.m_treesParent = &trees;
    environment.m_duckParent = &ducks;
    environment.m_sheepParent = &sheep;
    o.SetActive(true);
}

}  // namespace Caramora
