#pragma once
// The production line inside a factory, laid out from the layout's "line" section: the dispenser
// where sweets appear, the belts along the path, the stamping press, the packaging room with its
// crates, and the sugar tank with its pipes; and the model of every sweet the data names.

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/platform/Resources.h"

namespace eng {
class Scene;
}

namespace Caramora {

class DataManager;

class ProductionLinePrefabs {
public:
    // The hue every sweet's picture and model are turned from.
    static constexpr eng::Color kSweetTint{0.93f, 0.3f, 0.36f, 1};

    // A wrapped-sweet model under each sweet's resource path.
    static void RegisterSweets(eng::Resources& resources, const DataManager& data);
    // The line inside `factory` (the factory building's object), from `line`.
    static void Build(eng::Scene& scene, eng::Object& factory, const nlohmann::json& line);
};

}  // namespace Caramora
