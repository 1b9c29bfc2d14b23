#pragma once
// Dresses the island in the current island theme: the terrain's material and section colours, the
// terrain's reflection, the theme's own water, the sky's gradient, the light, the caustics, the
// planar reflections and the post-processing profile. The chosen theme's uid lives in the profile, and
// its number in the player's avatar record.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "engine/render/Light.h"
#include "engine/render/SkyGradient.h"
#include "src/shop/IslandEffects.h"
#include "src/shop/Theme.h"

namespace Caramora {

class TerrainThemeManager : public eng::Component {
public:
    static constexpr const char* kSkyGradientName = "SkyGradientQuad";

    // Set up in the scene.
    std::vector<Orlu::Theme> m_themes;
    eng::Handle<eng::Object> m_terrain;
    eng::Handle<eng::Object> m_terrainReflection;
    eng::Handle<Orlu::PlanarReflections> m_planarReflections;
    eng::Handle<Orlu::CausticsProjector> m_causticsProjector;
    eng::Handle<eng::Light> m_mainLight;
    eng::Handle<Orlu::PostProcessVolume> m_postProcessVolume;

    void Awake() override;
    void Start() override;

    void SetTheme(Orlu::Theme* theme);
    Orlu::Theme* FindThemeFromUID(const std::string& uid);
    Orlu::Theme* FindThemeFromEnum(Orlu::Themes type);
    Orlu::Theme* GetCurrentTheme() { return m_currentTheme; }
    void CycleTheme();
    void UpdatePlanarReflectionsSetting();

private:
    void ApplyLook(const Orlu::ThemeDataSO& look, Orlu::Themes type);
    void DressTerrain(const Orlu::ThemeDataSO& look);
    void DressReflection(const Orlu::ThemeDataSO& look);
    void PublishTheme(const Orlu::Theme& theme);

    Orlu::Theme* m_currentTheme = nullptr;
    eng::Handle<eng::SkyGradient> m_skyGradient;
};

}  // namespace Caramora
