#pragma once
// An island theme's look, read from its asset (a JSON file under Themes/ in the game's resources): the
// post-processing profile, the sky's two colours, the terrain's material (and the optional material of
// its reflection in the water), the light, and the four colours of the terrain's sections.

#include <optional>
#include <string>

#include "engine/math/Vec3.h"
#include "engine/platform/Resources.h"

namespace Orlu {

struct ThemeMaterial {
    std::string name;
    eng::Color colour;
};

class ThemeDataSO {
public:
    enum class Section { First = 0, Second = 1, Third = 2, Fourth = 3 };

    std::string m_postProcessProfile;
    eng::Color m_topColour;
    eng::Color m_bottomColour;
    ThemeMaterial m_terrainMaterial;
    std::optional<ThemeMaterial> m_terrainReflectionMaterial;
    eng::Color m_lightColour{1, 1, 1, 1};
    float m_lightIntensity = 1;
    eng::Color m_first, m_second, m_third, m_fourth;

    // White for a section outside the four.
    eng::Color GetColor(int section) const;

    // Absent (with an error logged) when the asset is missing or not a theme.
    static std::optional<ThemeDataSO> Load(const eng::Resources& resources, const std::string& path);
};

}  // namespace Orlu
