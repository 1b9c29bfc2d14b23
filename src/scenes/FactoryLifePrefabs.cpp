#include "src/scenes/FactoryLifePrefabs.h"

#include <array>
#include <string>

#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "src/audio/AudioManager.h"
#include "src/core/GlobalController.h"
#include "src/interaction/ChargeAction.h"
#include "src/interaction/EmoteAction.h"
#include "src/interaction/GrowZone.h"
#include "src/scenes/WorldPrefabs.h"
#include "src/world/BobbleAIAgent.h"
#include "src/world/FactoryAIManager.h"
#include "src/world/FactoryWorkerAI.h"
#include "src/world/RandomRadialWalk.h"

namespace Caramora {
namespace {

using eng::Color;
using eng::Object;
using eng::Primitive;
using eng::Vec3;

constexpr Color kSkin{0.96f, 0.8f, 0.66f, 1};
constexpr Color kTrousers{0.25f, 0.28f, 0.4f, 1};
// Per scientist theme, the coats of its three variants.
struct ThemeLook {
    // Used for the name of the theme's holder object and for the entry in the worker's theme list.
    const char* uid;
    std::array<Color, 3> coats;
    // The three variants share this colour; their hats differ in height.
    Color hat;
};
constexpr std::array<ThemeLook, 4> kThemes{{
    {"UID_SCIENTIST_THEME_DEFAULT",
     {{{0.97f, 0.97f, 0.97f, 1}, {0.85f, 0.92f, 1, 1}, {1, 0.9f, 0.9f, 1}}},
     {0.3f, 0.3f, 0.35f, 1}},
    {"UID_SCIENTIST_THEME_CHEF",
     {{{1, 1, 1, 1}, {0.95f, 0.95f, 0.85f, 1}, {0.9f, 0.95f, 0.95f, 1}}},
     {1, 1, 1, 1}},
    {"UID_SCIENTIST_THEME_ASTRONAUT",
     {{{0.85f, 0.85f, 0.9f, 1}, {0.95f, 0.6f, 0.2f, 1}, {0.7f, 0.75f, 0.8f, 1}}},
     {0.6f, 0.8f, 0.95f, 1}},
    {"UID_SCIENTIST_THEME_ROYAL",
     {{{0.55f, 0.2f, 0.6f, 1}, {0.75f, 0.15f, 0.2f, 1}, {0.2f, 0.3f, 0.65f, 1}}},
     {0.95f, 0.8f, 0.2f, 1}},
}};

void MoodBubble(Object& worker, EmoteAction& mood) {
    Object& bubble = worker.CreateChild("Emote");
    bubble.transform().localPosition = {0, 2.7f, 0};
    WorldPrefabs::Shape(bubble, "Bubble", Primitive::Sphere, {}, {1.0f, 1.0f, 0.3f}, {1, 1, 1, 1});
    Object& timer = bubble.CreateChild("Timer");
    timer.transform().localPosition = {0, 0, -0.2f};
    timer.transform().localRotation = eng::Quat::AngleAxis(-90, {1, 0, 0});
    WorldPrefabs::Shape(timer, "Ring", Primitive::Cylinder, {}, {0.8f, 0.04f, 0.8f}, {0.25f, 0.25f, 0.3f, 1});
    Object& fill = WorldPrefabs::Shape(timer, "Fill", Primitive::Cylinder, {0, 0.03f, 0}, {0.7f, 0.04f, 0.7f},
                                       {0.2f, 0.85f, 0.3f, 1});
    Object& picture = bubble.CreateChild("Picture");
    picture.transform().localPosition = {0, 0, -0.2f};
    Object& mark = WorldPrefabs::Shape(picture, "Mark", Primitive::Box, {0, 0.1f, 0}, {0.14f, 0.4f, 0.1f},
                                       {1, 0.75f, 0.1f, 1});
    WorldPrefabs::Shape(picture, "Dot", Primitive::Sphere, {0, -0.22f, 0}, {0.15f, 0.15f, 0.1f},
                        {1, 0.75f, 0.1f, 1});
    mood.m_timer = &timer;
    mood.m_picture = &picture;
    mood.m_timerMaterial = fill.GetComponent<eng::MeshRenderer>()->sharedMaterial;
    mood.m_pictureMaterial = mark.GetComponent<eng::MeshRenderer>()->sharedMaterial;
    mood.m_bounds = {{0, 2.7f, 0}, 0.8f};
    if (const AudioManager* audio = GlobalController::AudioManager()) {
        mood.m_soundTapPositive = audio->Clip(SoundClips::UiCollectReward);
        mood.m_soundTapNegative = audio->Clip(SoundClips::EventsRankDown);
        mood.m_soundTapCooldown = audio->Clip(SoundClips::UiDismiss);
    }
}

void Worker(Object& root) {
    WorldPrefabs::Shape(root, "Legs", Primitive::Cylinder, {0, 0.2f, 0}, {0.5f, 0.55f, 0.4f}, kTrousers);
    WorldPrefabs::Shape(root, "Head", Primitive::Sphere, {0, 1.75f, 0}, {0.55f, 0.55f, 0.55f}, kSkin);
    auto& ai = root.AddComponent<FactoryWorkerAI>();
    for (const ThemeLook& theme : kThemes) {
        Object& holder = root.CreateChild(std::string("Theme_") + theme.uid);
        for (std::size_t v = 0; v < theme.coats.size(); ++v) {
            Object& variant = holder.CreateChild("Variant" + std::to_string(v));
            WorldPrefabs::Shape(variant, "Coat", Primitive::Cylinder, {0, 0.75f, 0}, {0.7f, 0.6f, 0.55f},
                                theme.coats[v]);
            WorldPrefabs::Shape(variant, "Hat", Primitive::Cylinder, {0, 2.05f, 0},
                                {0.45f, 0.12f + 0.08f * static_cast<float>(v), 0.45f}, theme.hat);
        }
        ai.m_scientistThemes.push_back({theme.uid, &holder});
    }
    auto& agent = root.AddComponent<eng::NavAgent>();
    agent.speed = 2.2f;
    agent.stoppingDistance = 0.2f;
    ai.wanderTimer = 7;
    ai.rotateToWaypointSpeed = 4;
    MoodBubble(root, root.AddComponent<EmoteAction>());
}

Object& Animal(eng::Scene& scene, const std::string& kind, Vec3 at) {
    Object& o = scene.CreateObject(kind);
    o.transform().localPosition = at;
    Object& body = o.CreateChild("Body");
    auto& walk = o.AddComponent<RandomRadialWalk>();
    if (kind == "sheep") {
        WorldPrefabs::Shape(body, "Wool", Primitive::Sphere, {0, 0.7f, 0}, {1.1f, 0.8f, 1.5f},
                            {0.97f, 0.97f, 0.95f, 1});
        WorldPrefabs::Shape(body, "Head", Primitive::Sphere, {0, 0.9f, 0.75f}, {0.45f, 0.45f, 0.5f},
                            {0.2f, 0.2f, 0.22f, 1});
        walk.m_radius = 3;
        FactoryLifePrefabs::Chargeable(o, static_cast<int>(ChargeAction::Type::Sheep), 0.8f, 1.2f);
    } else if (kind == "duck") {
        WorldPrefabs::Shape(body, "Body", Primitive::Sphere, {0, 0.35f, 0}, {0.6f, 0.45f, 0.8f},
                            {1, 0.9f, 0.2f, 1});
        WorldPrefabs::Shape(body, "Head", Primitive::Sphere, {0, 0.7f, 0.3f}, {0.32f, 0.32f, 0.32f},
                            {1, 0.9f, 0.2f, 1});
        WorldPrefabs::Shape(body, "Beak", Primitive::Box, {0, 0.68f, 0.5f}, {0.16f, 0.08f, 0.2f},
                            {1, 0.5f, 0.1f, 1});
        walk.m_radius = 2;
        walk.m_walkSpeed = 0.3f;
        FactoryLifePrefabs::Chargeable(o, static_cast<int>(ChargeAction::Type::Duck), 0.5f, 0.8f);
    } else {
        WorldPrefabs::Shape(body, "Body", Primitive::Cylinder, {0, 0.3f, 0}, {0.6f, 0.6f, 0.5f},
                            {0.35f, 0.55f, 0.85f, 1});
        WorldPrefabs::Shape(body, "Head", Primitive::Sphere, {0, 1.35f, 0}, {0.5f, 0.5f, 0.5f}, kSkin);
        body.AddComponent<BobbleAIAgent>();
        walk.m_radius = 6;
        walk.m_walkSpeed = 0.8f;
        FactoryLifePrefabs::Chargeable(o, static_cast<int>(ChargeAction::Type::Person), 1, 1);
    }
    return o;
}

}  // namespace

// `type` is a ChargeAction::Type passed as an int. The cast does not check it, so callers must
// pass one of that enum's values. The bounds are a sphere around a point `height` above the prop's
// origin.
void FactoryLifePrefabs::Chargeable(Object& prop, int type, float height, float radius) {
    auto& charge = prop.AddComponent<ChargeAction>();
    charge.m_type = static_cast<ChargeAction::Type>(type);
    charge.m_bounds = {{0, height, 0}, radius};
}

void FactoryLifePrefabs::Workers(eng::Scene& scene, Object& factory, const nlohmann::json& workers) {
    for (const auto& s : workers.value("stations", nlohmann::json::array())) {
        // A station is [x, z, angle]. Entries of another length are skipped, but a text among the
        // three makes the conversion throw.
        if (!s.is_array() || s.size() != 3) continue;
        Object& station = scene.CreateObject("Workstation");
        station.SetTag(FactoryAIManager::kWaypointTag);
        // Stations are scene objects, so their place is converted from the factory's space. With
        // the factory at {2, 0, 19}, unrotated and unscaled, [3, 5, 90] stands at {5, 0.2, 24}.
        // The angle is used as given and does not turn with the factory.
        station.transform().localPosition =
            factory.transform().TransformPoint({s[0].get<float>(), 0.2f, s[1].get<float>()});
        station.transform().localRotation = eng::Quat::Euler(0, s[2].get<float>(), 0);
    }
    for (const auto& s : workers.value("spawns", nlohmann::json::array())) {
        // A spawn point is [x, z] without an angle; an entry with three numbers is skipped.
        if (!s.is_array() || s.size() != 2) continue;
        Object& spawn = scene.CreateObject("WorkerSpawnPoint");
        spawn.SetTag(FactoryAIManager::kSpawnPointTag);
        spawn.transform().localPosition =
            factory.transform().TransformPoint({s[0].get<float>(), 0.2f, s[1].get<float>()});
    }
    // Comes after both loops, so the tagged points already exist when the manager is added.
    scene.CreateObject(FactoryAIManager::kObjectName).AddComponent<FactoryAIManager>().m_workerTemplate =
        Worker;
}

void FactoryLifePrefabs::Animals(eng::Scene& scene, const nlohmann::json& animals, Object& ducks,
                                 Object& sheep) {
    for (const auto& a : animals) {
        if (!a.is_object()) continue;
        const std::string kind = a.value("kind", "sheep");
        Object& animal =
            Animal(scene, kind, WorldPrefabs::ReadVec3(a.value("position", nlohmann::json()), {}));
        if (kind == "duck") animal.SetParent(&ducks);
        if (kind == "sheep") animal.SetParent(&sheep);
    }
}

void FactoryLifePrefabs::GrowZone(eng::Scene& scene, const nlohmann::json& zone) {
    // The namespace is needed because inside this method the plain name means the method, not the
    // component.
    auto& grow = scene.CreateObject("FactoryPowerEffect").AddComponent<Caramora::GrowZone>();
    grow.m_centre = WorldPrefabs::ReadVec3(zone.value("center", nlohmann::json()), {});
    // The component's own defaults serve as the fallback, so they are kept in one place.
    grow.m_minRadius = zone.value("minRadius", grow.m_minRadius);
    grow.m_maxRadius = zone.value("maxRadius", grow.m_maxRadius);
}

}  // namespace Caramora
