#pragma once
// What lives in and around a factory, laid out from the layout's "workers", "animals" and
// "growZone" sections: the workers with their mood bubbles, their workstations and spawn points,
// the animals and walkers that wander and charge, and the zone the factory's power widens.

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace eng {
class Scene;
}

namespace Caramora {

class FactoryLifePrefabs {
public:
    static void Workers(eng::Scene& scene, eng::Object& factory, const nlohmann::json& workers);
    // Ducks and sheep go under their parents; walkers stand on their own.
    static void Animals(eng::Scene& scene, const nlohmann::json& animals, eng::Object& ducks,
                        eng::Object& sheep);
    static void GrowZone(eng::Scene& scene, const nlohmann::json& zone);
    // Makes a tree (or any prop) chargeable: `height` is where its crown is.
    static void Chargeable(eng::Object& prop, int type, float height, float radius);
};

}  // namespace Caramora
