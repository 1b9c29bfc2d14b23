#pragma once
// The pieces the world is built from (island, water, the factory building, trees, rocks, crates),
// each made of primitive shapes, and the reading of scene layout files (content/Scenes/*.json).

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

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
    static eng::Object& Shape(eng::Object& parent, const std::string& name, int shape, eng::Vec3 position,
                              eng::Vec3 scale, eng::Color color);
    static void Island(eng::Object& root, const nlohmann::json& layout);
    static void Water(eng::Object& root, const nlohmann::json& layout);
    static void FactoryBuilding(eng::Object& root, const nlohmann::json& layout);
    // A prop by kind ("tree", "pine", "rock", "crate", "silo"); unknown kinds log and are skipped.
    static void Prop(eng::Scene& scene, const nlohmann::json& prop);
};

}  // namespace Caramora
