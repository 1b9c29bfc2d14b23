/*
 * Turns a theme's JSON asset into a ThemeDataSO and gives the terrain its colour by section
 * number. Load parses the text, insists on a terrain material and passes the rest through ColourOf
 * and MaterialOf, whose defaults fill in whatever the asset leaves out.
 */
#include "src/shop/ThemeDataSO.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace Orlu {
namespace {

using nlohmann::json;

// Three numbers get alpha 1, so [0.5, 0.2, 0.1] becomes (0.5, 0.2, 0.1, 1). A shorter array, or
// one holding something other than numbers, gives the fallback.
eng::Color ColourOf(const json& value, eng::Color fallback = {1, 1, 1, 1}) {
    if (!value.is_array() || value.size() < 3) return fallback;
    for (const json& part : value)
        if (!part.is_number()) return fallback;
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
            value.size() > 3 ? value[3].get<float>() : 1.0f};
}

// An object is enough to count as a material: {} becomes a white one named "Terrain".
std::optional<ThemeMaterial> MaterialOf(const json& value) {
    if (!value.is_object()) return std::nullopt;
    return ThemeMaterial{value.value("name", std::string("Terrain")), ColourOf(value.value("colour", json()))};
}

}  // namespace

eng::Color ThemeDataSO::GetColor(int section) const {
    switch (section) {
        case static_cast<int>(Section::First): return m_first;
        case static_cast<int>(Section::Second): return m_second;
        case static_cast<int>(Section::Third): return m_third;
        case static_cast<int>(Section::Fourth): return m_fourth;
        default: return {1, 1, 1, 1};
    }
}

std::optional<ThemeDataSO> ThemeDataSO::Load(const eng::Resources& resources, const std::string& path) {
    const auto text = resources.LoadText(path);
    // With exceptions off, malformed text parses to a discarded value. That is not an object, so
    // it ends in the same error as a missing file.
    const json asset = text ? json::parse(*text, nullptr, false) : json();
    const auto terrain = asset.is_object() ? MaterialOf(asset.value("terrainMaterial", json())) : std::nullopt;
    if (!terrain) {
        eng::Log::Error("Theme asset " + path + " is missing or has no terrain material");
        return std::nullopt;
    }
    ThemeDataSO theme;
    theme.m_postProcessProfile = asset.value("postProcessProfile", std::string());
    theme.m_topColour = ColourOf(asset.value("topColour", json()));
    theme.m_bottomColour = ColourOf(asset.value("bottomColour", json()));
    theme.m_terrainMaterial = *terrain;
    // Stays empty when the asset gives no object here; unlike the terrain material, this one does
    // not make Load fail.
    theme.m_terrainReflectionMaterial = MaterialOf(asset.value("terrainReflectionMaterial", json()));
    theme.m_lightColour = ColourOf(asset.value("lightColour", json()));
    theme.m_lightIntensity = asset.value("lightIntensity", 1.0f);
    theme.m_first = ColourOf(asset.value("first", json()));
    theme.m_second = ColourOf(asset.value("second", json()));
    theme.m_third = ColourOf(asset.value("third", json()));
    theme.m_fourth = ColourOf(asset.value("fourth", json()));
    return theme;
}

}  // namespace Orlu
