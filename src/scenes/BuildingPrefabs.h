#pragma once
// The buildings of the upgrades: one template for every level path of the factory upgrades and the
// transport depots, made of primitive shapes that grow with the level.

#include "engine/platform/Resources.h"

namespace Caramora {

class DataManager;

class BuildingPrefabs {
public:
    // Registers a template under every level's resource path of the catalogue.
    static void Register(eng::Resources& resources, DataManager& data);
};

}  // namespace Caramora
