#pragma once
// The pieces the world is built from (island, water, the factory building closed and cut open, trees,
// rocks, crates),
// each made of primitive shapes, and the reading of scene layout files (content/Scenes/*.json).

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/render/PrimitiveMesh.h"

namespace eng {
class Scene;
}

namespace Caramora {

class WorldPrefabs {
public:
    // The layout of a scene, or an empty object (and an error logged) when it is missing or malformed.
    static nlohmann::json LoadLayout(const std::string& name);
    static eng::Vec3 ReadVec3(const nlohmann::json& j, eng::Vec3 fallback);
    static eng::Color ReadColor(const nlohmann::json& j, eng::Color fallback);

    // A primitive shape as a child of `parent`.
    static eng::Object& Shape(eng::Object& parent, const std::string& name, eng::Primitive shape,
                              eng::Vec3 position, eng::Vec3 scale, eng::Color color);
    // The beach reaches this share of the island's radius out into the water.
    static constexpr float kBeachShare = 1.1f;
    // The waves: their share of the effects volume, and how far from the water they are heard (the
    // listener hovers 15 to 60 over the view): loud over the sea, softer on the coast, faint inland.
    static constexpr float kSeaVolume = 0.15f;
    static constexpr float kSeaReach = 70;

    static float IslandRadius(const nlohmann::json& island);
    static void Island(eng::Object& root, const nlohmann::json& layout);
    // The sound of the sea, kept on the water nearest the listener around the island of `island`.
    static void Sea(eng::Object& root, const nlohmann::json& island);
    static void Water(eng::Object& root, const nlohmann::json& layout);
    // The factory building's size from its layout ("size").
    static eng::Vec3 FactorySize(const nlohmann::json& layout);
    // The closed building, as the child "Solid" of `root`.
    static eng::Object& FactoryBuilding(eng::Object& root, const nlohmann::json& layout);
    // The building cut open, as the child "CutView": roof off and walls lowered so the machines inside
    // show. Nothing of it stands higher than the closed building's walls.
    static eng::Object& FactoryCutView(eng::Object& root, const nlohmann::json& layout);
    // A short burst of coloured balls over the roof, for the end of the building's build-up.
    static void Celebration(eng::Object& root, const nlohmann::json& layout);
    // A prop by kind ("tree", "pine", "rock", "crate", "silo"); unknown kinds log and are skipped
    // (absent). Trees ("tree", "pine") go under `trees`.
    static eng::Object* Prop(eng::Scene& scene, const nlohmann::json& prop, eng::Object* trees = nullptr);
};

}  // namespace Caramora
