#include "src/scenes/WorldPrefabs.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/math/Quat.h"
#include "engine/platform/Log.h"
#include "engine/render/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "src/audio/AudioLink.h"
#include "src/audio/ShoreSound.h"
#include "src/interaction/ChargeAction.h"
#include "src/scenes/FactoryLifePrefabs.h"
#include "src/world/FactoryBuildup.h"

namespace Caramora {
namespace {

using eng::Color;
using eng::Object;
using eng::Primitive;
using eng::Vec3;

constexpr Color kTrunk{0.45f, 0.3f, 0.18f, 1};
constexpr Color kLeaves{0.3f, 0.62f, 0.28f, 1};
constexpr Color kPine{0.18f, 0.48f, 0.3f, 1};
constexpr Color kRock{0.6f, 0.6f, 0.62f, 1};
constexpr Color kCrate{0.78f, 0.58f, 0.32f, 1};
constexpr Color kSilo{0.92f, 0.88f, 0.82f, 1};
constexpr Color kRoof{0.88f, 0.32f, 0.42f, 1};
constexpr Color kDoor{0.5f, 0.3f, 0.25f, 1};
constexpr Color kMetal{0.75f, 0.72f, 0.7f, 1};
constexpr Color kFloor{0.7f, 0.66f, 0.6f, 1};

Color WallColor(const nlohmann::json& layout) {
    return WorldPrefabs::ReadColor(layout.value("color", nlohmann::json()), {0.97f, 0.83f, 0.62f, 1});
}

}  // namespace

nlohmann::json WorldPrefabs::LoadLayout(const std::string& name) {
    const auto text = eng::Runtime::Get().GetResources().LoadText("Scenes/" + name);
    // Passing false turns parse exceptions off: bad text yields a discarded value, which is not an
    // object. Missing text gives null, so both cases, and valid JSON of another type such as an
    // array, end in the one check below.
    nlohmann::json layout = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!layout.is_object()) {
        eng::Log::Error("Scene layout Scenes/" + name + " is missing or malformed; using an empty site");
        return nlohmann::json::object();
    }
    return layout;
}

// All or nothing: [1, 2] or [1, 2, "x"] gives the whole fallback, not a mix. The size is tested
// before the elements, so the indexing stays in range. Callers pass null for an absent key, which
// also ends in the fallback.
eng::Vec3 WorldPrefabs::ReadVec3(const nlohmann::json& j, eng::Vec3 fallback) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Alpha is fixed at 1, whatever the fallback holds. An array of four numbers fails the length
// check in ReadVec3 and yields the fallback colour.
eng::Color WorldPrefabs::ReadColor(const nlohmann::json& j, eng::Color fallback) {
    const Vec3 rgb = ReadVec3(j, {fallback.r, fallback.g, fallback.b});
    return {rgb.x, rgb.y, rgb.z, 1};
}

Object& WorldPrefabs::Shape(Object& parent, const std::string& name, Primitive shape, Vec3 position,
                            Vec3 scale, Color color) {
    Object& o = parent.CreateChild(name);
    o.SetLayer(parent.Layer());
    o.transform().localPosition = position;
    o.transform().localScale = scale;
    o.AddComponent<eng::MeshRenderer>(shape, eng::Material::Create(name, color));
    return o;
}

float WorldPrefabs::IslandRadius(const nlohmann::json& island) {
    return island.value("radius", 48.0f);
}

void WorldPrefabs::Island(Object& root, const nlohmann::json& layout) {
    const float radius = IslandRadius(layout);
    const float height = layout.value("height", 2.0f);
    root.SetLayer(eng::Layers::NameToLayer("Terrain"));
    root.transform().localPosition = ReadVec3(layout.value("center", nlohmann::json()), {});
    const float beach = radius * kBeachShare;
    WorldPrefabs::Shape(root, "Beach", Primitive::Cylinder, {0, -height - 0.4f, 0},
                        {beach * 2, height, beach * 2},
                        ReadColor(layout.value("beachColor", nlohmann::json()), {0.93f, 0.85f, 0.62f, 1}));
    WorldPrefabs::Shape(root, "Grass", Primitive::Cylinder, {0, -height, 0}, {radius * 2, height, radius * 2},
                        ReadColor(layout.value("color", nlohmann::json()), {0.52f, 0.76f, 0.36f, 1}));
}

void WorldPrefabs::Sea(Object& root, const nlohmann::json& island) {
    eng::AudioSource* waves = AudioLink::Place(root, "Audio/World/sea", kSeaVolume, true);
    if (!waves) return;
    waves->maxDistance = kSeaReach;
    auto& shore = root.AddComponent<ShoreSound>();
    shore.m_islandCentre = ReadVec3(island.value("center", nlohmann::json()), {});
    shore.m_shoreRadius = IslandRadius(island) * kBeachShare;
}

void WorldPrefabs::Water(Object& root, const nlohmann::json& layout) {
    const float size = layout.value("size", 400.0f);
    root.SetLayer(eng::Layers::NameToLayer("Water"));
    WorldPrefabs::Shape(root, "Surface", Primitive::Plane, {0, -1.6f, 0}, {size / 10, 1, size / 10},
                        ReadColor(layout.value("color", nlohmann::json()), {0.27f, 0.58f, 0.86f, 1}));
}

eng::Vec3 WorldPrefabs::FactorySize(const nlohmann::json& layout) {
    return ReadVec3(layout.value("size", nlohmann::json()), {16, 7, 11});
}

Object& WorldPrefabs::FactoryBuilding(Object& root, const nlohmann::json& layout) {
    const Vec3 size = FactorySize(layout);
    Object& solid = root.CreateChild("Solid");
    solid.SetLayer(root.Layer());
    WorldPrefabs::Shape(solid, "Walls", Primitive::Box, {0, size.y / 2, 0}, size, WallColor(layout));
    WorldPrefabs::Shape(solid, "Roof", Primitive::Box, {0, size.y + 0.4f, 0}, {size.x + 1, 0.8f, size.z + 1},
                        kRoof);
    WorldPrefabs::Shape(solid, "Door", Primitive::Box, {0, 1.8f, -size.z / 2 - 0.05f}, {3, 3.6f, 0.2f},
                        kDoor);
    for (int i = 0; i < 2; ++i) {
        const float x = (i == 0 ? -1.0f : 1.0f) * size.x * 0.3f;
        WorldPrefabs::Shape(solid, "Chimney" + std::to_string(i), Primitive::Cylinder,
                            {x, size.y, size.z * 0.2f}, {1.6f, 5, 1.6f}, kMetal);
        WorldPrefabs::Shape(solid, "Window" + std::to_string(i), Primitive::Box,
                            {x, size.y * 0.6f, -size.z / 2 - 0.05f}, {2.4f, 1.8f, 0.2f},
                            {0.65f, 0.85f, 0.95f, 1});
    }
    WorldPrefabs::Shape(solid, "Sign", Primitive::Sphere, {0, size.y + 2.2f, -size.z / 2}, {3, 3, 0.8f},
                        {0.95f, 0.4f, 0.55f, 1});
    return solid;
}

// The floor comes first: it is the shell whose surface a build-up takes over.
Object& WorldPrefabs::FactoryCutView(Object& root, const nlohmann::json& layout) {
    const Vec3 size = FactorySize(layout);
    const Color walls = WallColor(layout);
    const float wall = size.y * 0.3f;
    Object& cut = root.CreateChild("CutView");
    cut.SetLayer(root.Layer());
    auto& floor =
        WorldPrefabs::Shape(cut, "Floor", Primitive::Box, {0, 0.1f, 0}, {size.x, 0.2f, size.z}, kFloor);
    eng::Material& shell = *floor.GetComponent<eng::MeshRenderer>()->sharedMaterial;
    shell.SetColor(FactoryBuildup::kEmissionColor, {0, 0, 0, 1});
    shell.SetFloat(FactoryBuildup::kGIStrength, 1);
    shell.SetFloat(FactoryBuildup::kAOStrength, 1);
    WorldPrefabs::Shape(cut, "WallBack", Primitive::Box, {0, wall / 2, size.z / 2 - 0.2f},
                        {size.x, wall, 0.4f}, walls);
    WorldPrefabs::Shape(cut, "WallLeft", Primitive::Box, {-size.x / 2 + 0.2f, wall / 2, 0},
                        {0.4f, wall, size.z}, walls);
    WorldPrefabs::Shape(cut, "WallRight", Primitive::Box, {size.x / 2 - 0.2f, wall / 2, 0},
                        {0.4f, wall, size.z}, walls);
    // The front wall is lowest, with a gap for the door, so the view from the camera's side is open.
    const float side = (size.x - 3) / 2;
    for (int i = 0; i < 2; ++i) {
        const float x = (i == 0 ? -1.0f : 1.0f) * (size.x - side) / 2;
        WorldPrefabs::Shape(cut, "WallFront" + std::to_string(i), Primitive::Box,
                            {x, wall / 4, -size.z / 2 + 0.2f}, {side, wall / 2, 0.4f}, walls);
    }
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1) * size.x * 0.28f;
        WorldPrefabs::Shape(cut, "Vat" + std::to_string(i), Primitive::Cylinder, {x, 0.2f, size.z * 0.2f},
                            {2.2f, size.y * 0.45f, 2.2f}, kMetal);
    }
    WorldPrefabs::Shape(cut, "Boiler", Primitive::Cylinder, {size.x * 0.35f, 0.2f, size.z * 0.25f},
                        {2.6f, size.y * 0.65f, 2.6f}, kRoof);
    WorldPrefabs::Shape(cut, "BoilerTop", Primitive::Cone,
                        {size.x * 0.35f, 0.2f + size.y * 0.65f, size.z * 0.25f}, {2.6f, size.y * 0.3f, 2.6f},
                        kRoof);
    return cut;
}

void WorldPrefabs::Celebration(Object& root, const nlohmann::json& layout) {
    constexpr int kBalls = 10;
    constexpr float kBall = 1.8f;
    const Vec3 size = FactorySize(layout);
    const Color colours[] = {
        kRoof, {0.95f, 0.8f, 0.3f, 1}, {0.45f, 0.7f, 0.95f, 1}, {0.55f, 0.85f, 0.55f, 1}};
    for (int i = 0; i < kBalls; ++i) {
        const float angle = static_cast<float>(i) * 6.2831853f / kBalls;
        const float reach = 0.35f * std::max(size.x, size.z);
        WorldPrefabs::Shape(
            root, "Ball" + std::to_string(i), Primitive::Sphere,
            {std::cos(angle) * reach, size.y + 3 + static_cast<float>(i % 3), std::sin(angle) * reach},
            {kBall, kBall, kBall}, colours[i % 4]);
    }
}

Object* WorldPrefabs::Prop(eng::Scene& scene, const nlohmann::json& prop, Object* trees) {
    const std::string kind = prop.value("kind", "");
    const Vec3 at = ReadVec3(prop.value("position", nlohmann::json()), {});
    const float s = prop.value("scale", 1.0f);
    // A prop's own name, where a scene gives one, lets scripts and tests find that prop.
    Object& o = scene.CreateObject(prop.value("name", kind.empty() ? std::string("Prop") : kind));
    o.transform().localPosition = at;
    o.transform().localRotation = eng::Quat::Euler(0, prop.value("rotation", 0.0f), 0);
    // The tutorial's lesson on charged objects waits for the props marked for it.
    const auto lesson = [&prop, &o] {
        if (prop.value("ftue", false)) o.GetComponent<ChargeAction>()->m_requiredForFtue = true;
    };
    if (kind == "tree") {
        WorldPrefabs::Shape(o, "Trunk", Primitive::Cylinder, {}, Vec3{0.6f, 2.4f, 0.6f} * s, kTrunk);
        WorldPrefabs::Shape(o, "Crown", Primitive::Sphere, Vec3{0, 3.4f, 0} * s, Vec3{3.2f, 3, 3.2f} * s,
                            kLeaves);
        FactoryLifePrefabs::Chargeable(o, static_cast<int>(ChargeAction::Type::Tree), 3.0f * s, 2.4f * s);
        lesson();
    } else if (kind == "pine") {
        WorldPrefabs::Shape(o, "Trunk", Primitive::Cylinder, {}, Vec3{0.5f, 1.6f, 0.5f} * s, kTrunk);
        WorldPrefabs::Shape(o, "Crown", Primitive::Cone, Vec3{0, 1.2f, 0} * s, Vec3{2.6f, 4.5f, 2.6f} * s,
                            kPine);
        FactoryLifePrefabs::Chargeable(o, static_cast<int>(ChargeAction::Type::Tree), 3.0f * s, 2.2f * s);
        lesson();
    } else if (kind == "rock") {
        WorldPrefabs::Shape(o, "Stone", Primitive::Sphere, Vec3{0, 0.3f, 0} * s, Vec3{2.2f, 1.3f, 1.8f} * s,
                            kRock);
    } else if (kind == "crate") {
        WorldPrefabs::Shape(o, "Box", Primitive::Box, Vec3{0, 0.6f, 0} * s, Vec3{1.2f, 1.2f, 1.2f} * s,
                            kCrate);
    } else if (kind == "silo") {
        WorldPrefabs::Shape(o, "Tank", Primitive::Cylinder, {}, Vec3{3, 7, 3} * s, kSilo);
        WorldPrefabs::Shape(o, "Top", Primitive::Cone, Vec3{0, 7, 0} * s, Vec3{3.2f, 1.6f, 3.2f} * s, kRoof);
    } else {
        eng::Log::Warning("Scene prop of unknown kind '" + kind + "' skipped");
        eng::Runtime::Get().DestroyImmediate(o);
        return nullptr;
    }
    if (trees && (kind == "tree" || kind == "pine")) o.SetParent(trees);
    return &o;
}

}  // namespace Caramora
