/*
 * Restores the saved theme at the start and switches themes on request. Every change goes through
 * SetTheme, which swaps the loaded theme data, records the choice in the profile, applies the look
 * and publishes the theme's number. The scene objects are reached through handles that are tested
 * before use, so a scene may lack some of them. The lookups return pointers into m_themes, and the
 * current theme is kept as such a pointer, so the list must not grow or shrink once a theme is
 * set.
 */
#include "src/shop/TerrainThemeManager.h"

#include "engine/core/Runtime.h"
#include "engine/platform/SessionValue.h"
#include "engine/render/MeshRenderer.h"
#include "src/core/GlobalController.h"
#include "src/online/BaaSManager.h"
#include "src/persistence/PreferencesManager.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {
namespace {

// Every renderer under `root`, the root's own included.
template <class F>
void EachRenderer(eng::Object& root, F&& f) {
    // The object itself comes before its children, depth first. `f` is passed on as an lvalue, so
    // one callable serves the whole tree.
    if (auto* renderer = root.GetComponent<eng::MeshRenderer>()) f(*renderer);
    for (const auto& child : root.Children()) EachRenderer(*child, f);
}

}  // namespace

void TerrainThemeManager::Awake() {
    GlobalController::Register(*this);
}

// A saved uid that names no island theme (a theme taken out of the game) falls back to the default.
void TerrainThemeManager::Start() {
    // The sky is found by name, and this has to come before SetTheme, which writes the theme's fog
    // colours to it.
    if (eng::Object* sky = eng::Runtime::Get().Find(kSkyGradientName))
        m_skyGradient = sky->GetComponent<eng::SkyGradient>();
    const ProfileManager* profile = GlobalController::ProfileManager();
    Orlu::Theme* saved = FindThemeFromUID(profile ? profile->State().themeCurrent : ProfileManager::k_TerrainThemeDefault);
    // If the default theme is not in the list either, SetTheme receives null and the island stays
    // as the scene set it up.
    SetTheme(saved ? saved : FindThemeFromEnum(Orlu::Themes::Default));
}

void TerrainThemeManager::SetTheme(Orlu::Theme* theme) {
    if (!theme) return;
    // The old data is released before the new is loaded. The order matters when the current theme
    // is chosen again: releasing afterwards would throw away the data just loaded.
    if (m_currentTheme) m_currentTheme->m_resThemeData.reset();
    m_currentTheme = theme;
    theme->m_resThemeData = Orlu::ThemeDataSO::Load(eng::Runtime::Get().GetResources(), theme->m_themePath);
    if (ProfileManager* profile = GlobalController::ProfileManager()) profile->State().themeCurrent = theme->m_uid;
    // If no data could be loaded, the island keeps its previous look, although the theme is
    // already current and saved.
    if (theme->m_resThemeData) ApplyLook(*theme->m_resThemeData, theme->m_themeType);
    PublishTheme(*theme);
}

// Other players' leaderboards show the island by its theme's number in the avatar record.
void TerrainThemeManager::PublishTheme(const Orlu::Theme& theme) {
    BaaSManager* backend = GlobalController::BaaSManager();
    // The number is stored inside an existing avatar record, so nothing is published before login
    // or while that record is empty.
    if (!backend || !backend->IsClientLoggedIn() || backend->PlayerAvatarURL().empty()) return;
    const std::string index = std::to_string(static_cast<int>(theme.m_themeType));
    // Start sets the saved theme again on each run, and this test spares the backend an update
    // when the number is already there.
    if (backend->GetValueAvatarURL(AvatarRecord::kCurrentActiveThemeIndexPlayfabKey) == index) return;
    backend->SetAvatarURLValueByKey(AvatarRecord::kCurrentActiveThemeIndexPlayfabKey, index);
    // The record is read again after the change, so that the text sent includes the new number.
    backend->UpdateUserAvatarURL(backend->PlayerAvatarURL());
}

void TerrainThemeManager::ApplyLook(const Orlu::ThemeDataSO& look, Orlu::Themes type) {
    if (auto* volume = m_postProcessVolume.Get()) volume->m_profile = look.m_postProcessProfile;
    DressTerrain(look);
    DressReflection(look);
    // Goes through all the themes and not just the new one, so that the previous theme's water is
    // switched off.
    for (Orlu::Theme& theme : m_themes)
        if (eng::Object* water = theme.m_waterObject.Get()) water->SetActive(theme.m_themeType == type);
    if (auto* sky = m_skyGradient.Get()) {
        sky->topFogColor = look.m_topColour;
        sky->bottomFogColor = look.m_bottomColour;
    }
    // The reflection is cleared to the same colour as the top of the sky, so the two match.
    if (auto* reflections = m_planarReflections.Get()) reflections->m_clearColour = look.m_topColour;
    if (auto* light = m_mainLight.Get()) {
        light->color = look.m_lightColour;
        light->intensity = look.m_lightIntensity;
    }
    if (auto* caustics = m_causticsProjector.Get()) {
        // Caustics follow the same condition as the terrain's reflection: a theme without a
        // reflection material shows neither.
        caustics->SetEnabled(look.m_terrainReflectionMaterial.has_value());
        caustics->m_materialName = look.m_terrainMaterial.name;
    }
    // This reads m_currentTheme and not `look`, so SetTheme must have stored the new theme and its
    // data before calling ApplyLook.
    UpdatePlanarReflectionsSetting();
}

// One material for the whole terrain, each part in its section's colour.
void TerrainThemeManager::DressTerrain(const Orlu::ThemeDataSO& look) {
    eng::Object* terrain = m_terrain.Get();
    if (!terrain) return;
    EachRenderer(*terrain, [&](eng::MeshRenderer& renderer) {
        const auto* section = renderer.gameObject().GetComponent<Orlu::TerrainSection>();
        // Each renderer gets a material of its own because the colour differs by section; a part
        // without a TerrainSection takes the material's own colour.
        renderer.sharedMaterial = eng::Material::Create(
            look.m_terrainMaterial.name, section ? look.GetColor(section->m_section) : look.m_terrainMaterial.colour);
    });
}

void TerrainThemeManager::DressReflection(const Orlu::ThemeDataSO& look) {
    eng::Object* reflection = m_terrainReflection.Get();
    if (!reflection) return;
    reflection->SetActive(look.m_terrainReflectionMaterial.has_value());
    // The optional is empty for such a theme, so the method has to leave before reading it.
    if (!look.m_terrainReflectionMaterial) return;
    // The reflection has a single colour, so all its renderers share one material.
    const auto material =
        eng::Material::Create(look.m_terrainReflectionMaterial->name, look.m_terrainReflectionMaterial->colour);
    EachRenderer(*reflection, [&](eng::MeshRenderer& renderer) { renderer.sharedMaterial = material; });
}

// Planar reflections need both a theme with a reflection material and the post-effects preference;
// with no preferences object they are off. Call this again when that preference changes, as
// nothing here watches it.
void TerrainThemeManager::UpdatePlanarReflectionsSetting() {
    auto* reflections = m_planarReflections.Get();
    if (!reflections) return;
    const bool hasReflection = m_currentTheme && m_currentTheme->m_resThemeData &&
                               m_currentTheme->m_resThemeData->m_terrainReflectionMaterial.has_value();
    PreferencesManager* preferences = PreferencesManager::Current();
    reflections->SetEnabled(hasReflection && preferences && preferences->PostFx());
}

// Gives the first match or null. The pointer leads into m_themes, so a caller can pass it straight
// to SetTheme.
Orlu::Theme* TerrainThemeManager::FindThemeFromUID(const std::string& uid) {
    for (Orlu::Theme& theme : m_themes)
        if (theme.m_uid == uid) return &theme;
    return nullptr;
}

Orlu::Theme* TerrainThemeManager::FindThemeFromEnum(Orlu::Themes type) {
    for (Orlu::Theme& theme : m_themes)
        if (theme.m_themeType == type) return &theme;
    return nullptr;
}

void TerrainThemeManager::CycleTheme() {
    // With no current theme, -1 makes the first candidate (-1 + 1) % count = 0.
    const int current = m_currentTheme ? static_cast<int>(m_currentTheme->m_themeType) : -1;
    const int count = static_cast<int>(Orlu::Themes::COUNT);
    // Numbers with no theme in the list are skipped. With a count of 4 and theme 2 current, the
    // order tried is 3, 0, 1, 2, so a lone theme is simply set again, and an empty list changes
    // nothing.
    for (int step = 1; step <= count; ++step)
        if (Orlu::Theme* next = FindThemeFromEnum(static_cast<Orlu::Themes>((current + step) % count)))
            return SetTheme(next);
}

}  // namespace Caramora
