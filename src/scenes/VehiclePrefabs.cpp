#include "src/scenes/VehiclePrefabs.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Quat.h"
#include "engine/render/PrimitiveMesh.h"
#include "src/data/DataManager.h"
#include "src/scenes/WorldPrefabs.h"
#include "src/world/EnvironmentAssetsLoader.h"

namespace Caramora {
namespace {

using eng::Color;
using eng::Object;
using eng::Primitive;
using eng::Vec3;

constexpr Color kTyre{0.15f, 0.15f, 0.17f, 1};
constexpr Color kGlass{0.65f, 0.85f, 0.95f, 1};
constexpr Color kCargo{0.95f, 0.9f, 0.82f, 1};
constexpr Color kHull{0.2f, 0.32f, 0.55f, 1};
constexpr Color kCrate{0.78f, 0.58f, 0.32f, 1};
// Shared by truck cabs, locomotives, wagons and boat containers. Users index it modulo its size,
// so the colours repeat after four.
constexpr std::array<Color, 4> kContainers{
    {{0.85f, 0.3f, 0.3f, 1}, {0.3f, 0.6f, 0.85f, 1}, {0.95f, 0.75f, 0.3f, 1}, {0.4f, 0.75f, 0.45f, 1}}};

// A wheel: a short cylinder turned onto its side.
void Wheel(Object& root, const std::string& name, Vec3 at, float size) {
    Object& wheel = WorldPrefabs::Shape(root, name, Primitive::Cylinder, at, {size, 0.3f, size}, kTyre);
    wheel.transform().localRotation = eng::Quat::Euler(0, 0, 90);
}

// Wheel centres sit half a wheel above the root's origin, so the tyres touch y = 0 at either wheel
// size. The running index keeps the names apart: WheelL0, WheelR0, WheelL1 and so on, in the order
// of zs.
void Axles(Object& root, float width, float wheelSize, std::initializer_list<float> zs) {
    int i = 0;
    for (float z : zs) {
        Wheel(root, "WheelL" + std::to_string(i), {-width / 2 - 0.15f, wheelSize / 2, z}, wheelSize);
        Wheel(root, "WheelR" + std::to_string(i), {width / 2 + 0.15f, wheelSize / 2, z}, wheelSize);
        ++i;
    }
}

// What a hired vehicle carries away from the factory ("Load", shown once loaded): rows of crates
// along `length`, `rows` deep, standing on `base`.
void Crates(Object& root, Vec3 base, int rows, float length) {
    Object& load = root.CreateChild("Load");
    load.transform().localPosition = base;
    const int along = std::max(1, static_cast<int>(length / 1.1f));
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < along; ++i)
            WorldPrefabs::Shape(
                load, "Crate" + std::to_string(r) + "_" + std::to_string(i), Primitive::Box,
                {0, 0.45f + 0.9f * static_cast<float>(r), -length / 2 + 0.55f + 1.1f * static_cast<float>(i)},
                {1.5f, 0.8f, 0.9f}, kCrate);
}

// A cab in front of a cargo box that is longer and taller for each bigger kind.
eng::Prefab Truck(int grade, Color cab) {
    return [=](Object& root) {
        const float g = static_cast<float>(grade);
        const float length = 2.4f + 1.2f * g;
        WorldPrefabs::Shape(root, "Chassis", Primitive::Box, {0, 0.55f, 0}, {1.7f, 0.3f, length + 1.4f},
                            kTyre);
        WorldPrefabs::Shape(root, "Cab", Primitive::Box, {0, 1.25f, length / 2 + 0.2f}, {1.7f, 1.2f, 1.1f},
                            cab);
        WorldPrefabs::Shape(root, "Windscreen", Primitive::Box, {0, 1.45f, length / 2 + 0.76f},
                            {1.5f, 0.5f, 0.05f}, kGlass);
        WorldPrefabs::Shape(root, "Bed", Primitive::Box, {0, 0.85f, -0.5f}, {1.8f, 0.3f, length}, kCargo);
        Crates(root, {0, 1.0f, -0.5f}, 1 + grade, length);
        Axles(root, 1.7f, 0.8f, {length / 2 + 0.2f, -length / 2 + 0.3f, -0.3f});
    };
}

// A locomotive pulling one more wagon for each bigger kind.
eng::Prefab Train(int grade, Color livery) {
    return [=](Object& root) {
        WorldPrefabs::Shape(root, "Locomotive", Primitive::Box, {0, 1.2f, 0}, {1.8f, 1.8f, 4.2f}, livery);
        WorldPrefabs::Shape(root, "Chimney", Primitive::Cylinder, {0, 2.1f, 1.4f}, {0.5f, 0.7f, 0.5f}, kTyre);
        WorldPrefabs::Shape(root, "CabWindow", Primitive::Box, {0, 1.6f, -1.2f}, {1.85f, 0.6f, 0.8f}, kGlass);
        for (int i = 0; i <= grade; ++i) {
            const float z = -4.8f - 4.0f * static_cast<float>(i);
            WorldPrefabs::Shape(root, "Wagon" + std::to_string(i), Primitive::Box, {0, 0.8f, z},
                                {1.8f, 0.9f, 3.6f},
                                kContainers[static_cast<std::size_t>(i) % kContainers.size()]);
        }
        const float wagons = 4.0f * static_cast<float>(grade + 1);
        Crates(root, {0, 1.25f, -2.8f - wagons / 2}, 1, wagons - 0.4f);
        WorldPrefabs::Shape(root, "Bogies", Primitive::Box, {0, 0.25f, -2.0f * static_cast<float>(grade + 1)},
                            {1.2f, 0.3f, 4.2f + 4.0f * static_cast<float>(grade + 1)}, kTyre);
    };
}

// A hull with a bridge at the stern and more rows of containers for each bigger kind.
eng::Prefab Boat(int grade) {
    return [=](Object& root) {
        const float g = static_cast<float>(grade);
        const float length = 6.0f + 3.0f * g;
        WorldPrefabs::Shape(root, "Hull", Primitive::Box, {0, 0.5f, 0}, {3.0f, 1.4f, length}, kHull);
        WorldPrefabs::Shape(root, "Bow", Primitive::Cone, {0, 0.5f, length / 2}, {3.0f, 1.6f, 3.0f}, kHull)
            .transform()
            .localRotation = eng::Quat::Euler(90, 0, 0);
        WorldPrefabs::Shape(root, "Bridge", Primitive::Box, {0, 2.0f, -length / 2 + 1.0f}, {2.4f, 1.8f, 1.6f},
                            kCargo);
        Object& load = root.CreateChild("Load");
        for (int i = 0; i < grade + 1; ++i)
            WorldPrefabs::Shape(load, "Containers" + std::to_string(i), Primitive::Box,
                                {0, 1.7f, -length / 2 + 3.0f + 2.2f * static_cast<float>(i)},
                                {2.6f, 1.0f, 2.0f},
                                kContainers[static_cast<std::size_t>(i) % kContainers.size()]);
    };
}

// A small car: a body, a cabin and four wheels; the kind sets its colour and roof height.
eng::Prefab Car(Color body, float roof) {
    return [=](Object& root) {
        WorldPrefabs::Shape(root, "Body", Primitive::Box, {0, 0.6f, 0}, {1.5f, 0.6f, 3.0f}, body);
        WorldPrefabs::Shape(root, "Cabin", Primitive::Box, {0, 0.9f + roof / 2, -0.2f}, {1.3f, roof, 1.7f},
                            kGlass);
        Axles(root, 1.4f, 0.6f, {1.0f, -1.0f});
    };
}

enum class Kind { Truck, Train, Boat, Other };

// The search is case-sensitive and the first match wins, so an identifier holding both TRUCK and
// BOAT counts as a truck.
Kind KindOf(const std::string& uid) {
    if (uid.find("TRUCK") != std::string::npos) return Kind::Truck;
    if (uid.find("TRAIN") != std::string::npos) return Kind::Train;
    if (uid.find("BOAT") != std::string::npos) return Kind::Boat;
    return Kind::Other;
}

eng::Prefab Vehicle(Kind kind, int grade) {
    const Color livery = kContainers[static_cast<std::size_t>(grade) % kContainers.size()];
    switch (kind) {
        case Kind::Truck:
            return Truck(grade, livery);
        case Kind::Train:
            return Train(grade, livery);
        case Kind::Boat:
            return Boat(grade);
        // Other is drawn as a truck but has its own grade count in Register, so its first model
        // looks the same as the first truck.
        default:
            return Truck(grade, livery);
    }
}

}  // namespace

// Each distinct model path of a kind is one size bigger than the one before it, in catalogue order,
// so a second truck line gets the bigger lorry.
void VehiclePrefabs::Register(eng::Resources& resources, DataManager& data) {
    std::map<Kind, int> grades;
    std::set<std::string> seen;
    for (const CaramoraUpgradesSet& set : data.GetCopyTransportSlotUpgrades()) {
        const Kind kind = KindOf(set.GetUniqueIdentifier());
        for (int i = 0; i < static_cast<int>(set.GetSingularUpgradesList().size()); ++i) {
            const std::string& path = set.GetResourcePath(i);
            // The seen paths are shared by all kinds, so a path used by two sets keeps the kind of
            // the first. Skipping happens before the increment, so empty and repeated paths use up
            // no grade: truck paths A, A, B give A grade 1 and B grade 2.
            if (path.empty() || !seen.insert(path).second) continue;
            resources.RegisterPrefab(path, Vehicle(kind, ++grades[kind]));
        }
    }
    struct PublicCar {
        const char* name;
        Color body;
        float roof;
    };
    static constexpr PublicCar kCars[] = {{"Hatchback", {0.85f, 0.25f, 0.3f, 1}, 0.55f},
                                          {"Taxi", {0.98f, 0.82f, 0.2f, 1}, 0.55f},
                                          {"Van", {0.9f, 0.9f, 0.92f, 1}, 0.9f},
                                          {"Pickup", {0.3f, 0.55f, 0.35f, 1}, 0.5f}};
    for (const PublicCar& car : kCars)
        resources.RegisterPrefab(std::string(EnvironmentAssetsLoader::kCarsFolder) + "/" + car.name,
                                 Car(car.body, car.roof));
}

}  // namespace Caramora
