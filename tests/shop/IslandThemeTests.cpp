// The island dressed by its themes: the scene's terrain, waters, reflection, sky, light and effects
// follow the current theme's asset, and the choice is kept in the profile.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "src/persistence/PreferencesManager.h"
#include "src/scenes/WorldPrefabs.h"
#include "src/shop/TerrainThemeManager.h"
#include "src/shop/ThemeScenery.h"
#include "tests/economy/EconomyWorld.h"

namespace Caramora {
namespace {

using Orlu::Themes;

// Puts together just enough island for the theme manager: water, terrain and a sun come first,
// then ThemeScenery::Build, after which the manager can be found by name. The pointer to it is not
// owned; the scene keeps the object.
class IslandThemes : public ::testing::Test {
protected:
    IslandThemes() {
        eng::Scene& scene = *world.Test()->Scenes().ActiveScene();
        const nlohmann::json island = {{"radius", 40}};
        WorldPrefabs::Water(scene.CreateObject("Water"), nlohmann::json::object());
        WorldPrefabs::Island(scene.CreateObject("Island"), island);
        scene.CreateObject("Sun").AddComponent<eng::Light>();
        ThemeScenery::Build(scene, nlohmann::json::object(), island);
        themes = scene.Find("TerrainThemeManager")->GetComponent<TerrainThemeManager>();
    }
    // The path must exist, since the result is dereferenced unchecked. Objects that are switched
    // off are found too, which the tests need to ask hidden ones for ActiveSelf.
    eng::Object& Find(const std::string& path) { return *world.Test()->Scenes().ActiveScene()->Find(path); }
    eng::Color Colour(const std::string& path) {
        return Find(path).GetComponent<eng::MeshRenderer>()->sharedMaterial->GetColor();
    }
    // Reads the theme's asset again, so the expected colours and names follow the data file and a
    // retuned theme does not break the test.
    Orlu::ThemeDataSO Look(const char* asset) {
        return *Orlu::ThemeDataSO::Load(world.Test()->GetResources(), asset);
    }

    economy_tests::EconomyWorld world;
    TerrainThemeManager* themes = nullptr;
};

TEST_F(IslandThemes, AThemeWithoutReflectionHidesItAndSwitchesTheWaterEffectsOff) {
    // Set before the first frame, in which the manager takes up the saved theme.
    world.Profile().State().themeCurrent = "UID_DEFAULT";
    world.Frames(1);
    PreferencesManager::Current()->SetPostFx(true);
    themes->UpdatePlanarReflectionsSetting();
    EXPECT_TRUE(Find("TerrainReflection").ActiveSelf());
    EXPECT_TRUE(themes->m_planarReflections.Get()->Enabled());
    EXPECT_TRUE(themes->m_causticsProjector.Get()->Enabled());

    themes->SetTheme(themes->FindThemeFromUID("UID_LAVA"));
    const Orlu::ThemeDataSO lava = Look("Themes/Lava.json");
    EXPECT_EQ(world.Profile().State().themeCurrent, "UID_LAVA");
    EXPECT_FALSE(Find("TerrainReflection").ActiveSelf());
    // The preference is still on from above, so it is the theme alone that turns the reflection
    // off.
    EXPECT_FALSE(themes->m_planarReflections.Get()->Enabled()) << "whatever the post-effects preference";
    EXPECT_FALSE(themes->m_causticsProjector.Get()->Enabled());
    // Lava brings a water object of its own, and the usual one has to make way for it.
    EXPECT_TRUE(Find("Water_LAVA").ActiveSelf());
    EXPECT_FALSE(Find("Water").ActiveSelf());
    EXPECT_EQ(Colour("Island/Grass"), lava.m_first);
    EXPECT_EQ(Colour("Island/Beach"), lava.m_second);
    EXPECT_EQ(Find("Island/Grass").GetComponent<eng::MeshRenderer>()->sharedMaterial->Name(),
              lava.m_terrainMaterial.name);
    EXPECT_EQ(themes->m_mainLight.Get()->color, lava.m_lightColour);
    EXPECT_EQ(themes->m_mainLight.Get()->intensity, lava.m_lightIntensity);
    const auto* sky = Find(TerrainThemeManager::kSkyGradientName).GetComponent<eng::SkyGradient>();
    EXPECT_EQ(sky->topFogColor, lava.m_topColour);
    EXPECT_EQ(sky->bottomFogColor, lava.m_bottomColour);
    // The same colour as the top of the sky, so the reflection's empty background matches what is
    // above it.
    EXPECT_EQ(themes->m_planarReflections.Get()->m_clearColour, lava.m_topColour);
    EXPECT_EQ(themes->m_postProcessVolume.Get()->m_profile, lava.m_postProcessProfile);

    // The opposite mix: a theme with a reflection, but the preference off. The reflecting surface
    // stays visible while the component that renders into it stops, and the caustics follow the
    // theme and not the preference.
    themes->SetTheme(themes->FindThemeFromUID("UID_TOXIC"));
    PreferencesManager::Current()->SetPostFx(false);
    themes->UpdatePlanarReflectionsSetting();
    EXPECT_TRUE(Find("TerrainReflection").ActiveSelf());
    EXPECT_FALSE(themes->m_planarReflections.Get()->Enabled());
    EXPECT_TRUE(themes->m_causticsProjector.Get()->Enabled());
    EXPECT_FALSE(Find("Water_LAVA").ActiveSelf());
}

TEST_F(IslandThemes, ASavedThemeTheIslandNoLongerHasFallsBackToTheDefault) {
    // An id that matches no theme, as a profile may still hold after a theme is withdrawn.
    world.Profile().State().themeCurrent = "UID_RETIRED_THEME";
    world.Frames(1);
    ASSERT_NE(themes->GetCurrentTheme(), nullptr);
    EXPECT_EQ(themes->GetCurrentTheme()->m_themeType, Themes::Default);
    // The profile is corrected too, so the unknown id is not carried into the next session.
    EXPECT_EQ(world.Profile().State().themeCurrent, "UID_DEFAULT");
    EXPECT_TRUE(Find("Water").ActiveSelf());
}

TEST_F(IslandThemes, CyclingGoesThroughEveryThemeAndBackToTheDefault) {
    world.Frames(1);
    std::vector<Themes> seen;
    // Five steps for five themes: the first leaves the default for Lava, the fifth wraps round to
    // the default again.
    for (int i = 0; i < 5; ++i) {
        themes->CycleTheme();
        seen.push_back(themes->GetCurrentTheme()->m_themeType);
    }
    EXPECT_EQ(seen, (std::vector<Themes>{Themes::Lava, Themes::Toxic, Themes::CherryBlossom,
                                         Themes::Blueberry, Themes::Default}));
}

}  // namespace
}  // namespace Caramora
