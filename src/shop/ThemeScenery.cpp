/*
 * Creates the scene objects that island themes switch between and hands them to a new
 * TerrainThemeManager. Build marks the island's parts, adds the sky, the effects and the
 * reflection, then walks kThemes to give the manager one entry per theme. Nothing is loaded from
 * the theme assets here; the entries carry only their paths. Objects looked up by name may be
 * absent, and the manager then gets no object for them.
 */
#include "src/shop/ThemeScenery.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/render/Layers.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkyGradient.h"
#include "src/shop/TerrainThemeManager.h"

namespace Caramora {
namespace {

using eng::Color;
using eng::Object;
using Orlu::Themes;

// One row of the theme table. The water colour matters only for themes that get a water of their
// own, so the default row leaves it blank.
struct ThemeSetting {
    Themes type;
    const char* uid;
    const char* asset;
    Color water;
};

// The default theme's water is the scene's own "Water".
constexpr std::array<ThemeSetting, 5> kThemes{{
    {Themes::Default, "UID_DEFAULT", "Themes/Default.json", {}},
    {Themes::Lava, "UID_LAVA", "Themes/Lava.json", {0.78f, 0.26f, 0.08f, 1}},
    {Themes::Toxic, "UID_TOXIC", "Themes/Toxic.json", {0.3f, 0.62f, 0.2f, 1}},
    {Themes::CherryBlossom, "UID_CHERRYBLOSSOM", "Themes/CherryBlossom.json", {0.55f, 0.62f, 0.9f, 1}},
    {Themes::Blueberry, "UID_BLUEBERRY", "Themes/Blueberry.json", {0.14f, 0.16f, 0.42f, 1}},
}};

// Shared by the theme waters and the reflection disc, so that the disc stays just above the
// surface if the level changes.
constexpr float kWaterLevel = -1.6f;

// Stores the section as the plain number that ThemeDataSO::GetColor takes. An island without this
// part is simply left unmarked.
void Mark(Object* part, Orlu::ThemeDataSO::Section section) {
    if (part) part->AddComponent<Orlu::TerrainSection>().m_section = static_cast<int>(section);
}

// The child copies its parent's layer at this moment, so the parent's layer has to be set before
// the call.
Object& Surface(Object& parent, const std::string& name, eng::Vec3 position, eng::Vec3 scale, Color colour) {
    Object& surface = parent.CreateChild(name);
    surface.SetLayer(parent.Layer());
    surface.transform().localPosition = position;
    surface.transform().localScale = scale;
    surface.AddComponent<eng::MeshRenderer>(eng::Primitive::Plane, eng::Material::Create(name, colour));
    return surface;
}

// Skips the four characters of "UID_", so "UID_LAVA" names the object "Water_LAVA"; each uid that
// gets here must begin with that prefix. A size of 400 gives a plane scale of 40. The object
// starts inactive because these waters share one place and level and would overlap if shown
// together.
Object& ThemeWater(eng::Scene& scene, const ThemeSetting& theme, float size) {
    Object& water = scene.CreateObject(std::string("Water_") + (theme.uid + 4));
    water.SetLayer(eng::Layers::NameToLayer("Water"));
    Surface(water, "Surface", {0, kWaterLevel, 0}, {size / 10, 1, size / 10}, theme.water);
    water.SetActive(false);
    return water;
}

// A disc just above the water, a little wider than the beach: the island seen in the shallows.
Object& Reflection(eng::Scene& scene, const nlohmann::json& island) {
    const float radius = island.value("radius", 48.0f);
    Object& ring = scene.CreateObject("TerrainReflection");
    ring.SetLayer(eng::Layers::NameToLayer("Water"));
    ring.transform().localPosition = eng::Vec3{0, 0, 0};
    // Only x and z come from the layout; the height stays 0 because the disc below carries the
    // water level itself. Without a proper three-part centre the ring stays at the origin.
    if (const auto& centre = island.value("center", nlohmann::json());
        centre.is_array() && centre.size() == 3)
        ring.transform().localPosition = {centre[0].get<float>(), 0, centre[2].get<float>()};
    Object& disc = ring.CreateChild("Shallows");
    disc.SetLayer(ring.Layer());
    disc.transform().localPosition = {0, kWaterLevel + 0.05f, 0};
    // For the default radius of 48 this is a scale of 124.8, or 1.3 times the island's diameter of
    // 96.
    disc.transform().localScale = {radius * 2.6f, 0.05f, radius * 2.6f};
    disc.AddComponent<eng::MeshRenderer>(eng::Primitive::Cylinder, eng::Material::Create("Shallows", {}));
    return ring;
}

}  // namespace

void ThemeScenery::Build(eng::Scene& scene, const nlohmann::json& waterLayout,
                         const nlohmann::json& islandLayout) {
    Object* island = scene.Find("Island");
    if (island) {
        Mark(island->FindChild("Grass"), Orlu::ThemeDataSO::Section::First);
        Mark(island->FindChild("Beach"), Orlu::ThemeDataSO::Section::Second);
    }
    Object& sky = scene.CreateObject(TerrainThemeManager::kSkyGradientName);
    sky.AddComponent<eng::SkyGradient>();
    Object& effects = scene.CreateObject("IslandEffects");
    auto& manager = scene.CreateObject("TerrainThemeManager").AddComponent<TerrainThemeManager>();
    manager.m_terrain = island;
    manager.m_terrainReflection = &Reflection(scene, islandLayout);
    manager.m_planarReflections =
        &effects.CreateChild("PlanarReflections").AddComponent<Orlu::PlanarReflections>();
    manager.m_causticsProjector = &effects.CreateChild("Caustics").AddComponent<Orlu::CausticsProjector>();
    manager.m_postProcessVolume =
        &effects.CreateChild("PostProcessing").AddComponent<Orlu::PostProcessVolume>();
    if (Object* sun = scene.Find("Sun")) manager.m_mainLight = sun->GetComponent<eng::Light>();
    // A layout without a size gives theme waters for a 400 wide sea.
    const float size = waterLayout.value("size", 400.0f);
    for (const ThemeSetting& setting : kThemes) {
        Object* water =
            setting.type == Themes::Default ? scene.Find("Water") : &ThemeWater(scene, setting, size);
        // The look stays empty at this point; the entry keeps the asset path from which it can be
        // loaded.
        manager.m_themes.push_back({setting.type, water, setting.asset, setting.uid, std::nullopt});
    }
}

}  // namespace Caramora
