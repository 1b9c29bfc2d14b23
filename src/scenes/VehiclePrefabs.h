#pragma once
// The vehicles of the world, made of primitive shapes facing +z: a model under every resource path
// of the transport catalogue (trucks, trains and boats that grow with each bigger kind) and the
// public cars of the cars folder.

#include "engine/platform/Resources.h"

namespace Caramora {

class DataManager;

class VehiclePrefabs {
public:
    static void Register(eng::Resources& resources, DataManager& data);
};

}  // namespace Caramora
