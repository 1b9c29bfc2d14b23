#include "src/scenes/BuildingPrefabs.h"

#include <array>
#include <functional>
#include <set>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/PrimitiveMesh.h"
#include "src/data/DataManager.h"
#include "src/scenes/WorldPrefabs.h"

namespace Caramora {
namespace {

using eng::Color;
using eng::Primitive;
using eng::Vec3;

constexpr std::array<Color, 6> kPalette{{{0.9f, 0.45f, 0.5f, 1},
                                         {0.45f, 0.7f, 0.95f, 1},
                                         {0.95f, 0.8f, 0.35f, 1},
                                         {0.55f, 0.85f, 0.55f, 1},
                                         {0.75f, 0.55f, 0.9f, 1},
                                         {0.95f, 0.6f, 0.3f, 1}}};
constexpr Color kBase{0.55f, 0.55f, 0.6f, 1};
constexpr Color kRail{0.4f, 0.3f, 0.25f, 1};
constexpr Color kDock{0.6f, 0.45f, 0.3f, 1};

// A machine on a plinth: its body grows taller and wider with each level; the kind decides its shape
// and colour, so the same upgrade always looks alike.
eng::Prefab Machine(const std::string& uid, int level) {
    const std::size_t kind = std::hash<std::string>{}(uid);
    const Primitive body = kind % 2 == 0 ? Primitive::Box : Primitive::Cylinder;
    const Color colour = kPalette[kind % kPalette.size()];
    return [=](eng::Object& root) {
        const float width = 1.2f + 0.08f * static_cast<float>(level);
        const float height = 0.8f + 0.35f * static_cast<float>(level);
        WorldPrefabs::Shape(root, "Plinth", Primitive::Box, {0, 0.1f, 0}, {width + 0.4f, 0.2f, width + 0.4f},
                            kBase);
        WorldPrefabs::Shape(root, "Body", body, {0, 0.2f + height / 2, 0}, {width, height, width}, colour);
        WorldPrefabs::Shape(root, "Cap", Primitive::Cone, {0, 0.2f + height + 0.25f, 0},
                            {width * 0.6f, 0.5f, width * 0.6f}, colour);
    };
}

// A depot: a long platform with a shed whose length grows with the level.
eng::Prefab Depot(bool dock, int level) {
    return [=](eng::Object& root) {
        const float length = 4.0f + 2.0f * static_cast<float>(level);
        const Color colour = dock ? kDock : kRail;
        WorldPrefabs::Shape(root, "Platform", Primitive::Box, {0, 0.15f, 0}, {2.5f, 0.3f, length}, colour);
        WorldPrefabs::Shape(root, "Shed", Primitive::Box, {0, 1.0f, 0}, {1.8f, 1.4f, length * 0.5f}, kBase);
    };
}

// Several levels may share one model; each distinct path is one stage of growth, in catalogue order.
void EachDistinctPath(const CaramoraUpgradesSet& set,
                      const std::function<void(const std::string&, int)>& visit) {
    std::set<std::string> seen;
    for (int i = 0; i < static_cast<int>(set.GetSingularUpgradesList().size()); ++i) {
        const std::string& path = set.GetResourcePath(i);
        // The stage is the size of the set after the insertion, so paths A, A, B, A lead to the
        // visits (A, 1) and (B, 2). An empty path is neither visited nor counted.
        if (path.empty() || !seen.insert(path).second) continue;
        visit(path, static_cast<int>(seen.size()));
    }
}

}  // namespace

void BuildingPrefabs::Register(eng::Resources& resources, DataManager& data) {
    for (const CaramoraUpgradesSet& set : data.GetCopyFactoryUpgrades()) {
        const std::string& uid = set.GetUniqueIdentifier();
        EachDistinctPath(set, [&](const std::string& path, int stage) {
            resources.RegisterPrefab(path, Machine(uid, stage));
        });
    }
    for (const CaramoraUpgradesSet& set : data.GetTransportDepoUpgrades()) {
        const bool dock = set.GetUniqueIdentifier() == "UID_DOCK";
        EachDistinctPath(set, [&](const std::string& path, int stage) {
            resources.RegisterPrefab(path, Depot(dock, stage));
        });
    }
}

}  // namespace Caramora
