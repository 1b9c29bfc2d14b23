#pragma once
// The island's themed scenery in the global scene: the terrain parts' sections, each island theme's own
// water, the reflection ring around the island, the sky gradient, the island's effects, and the theme
// manager that ties them to the theme assets under Themes/.

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Scene.h"

namespace Caramora {

class ThemeScenery {
public:
    // After the island and the default water exist (objects "Island" and "Water", and the light "Sun").
    static void Build(eng::Scene& scene, const nlohmann::json& waterLayout,
                      const nlohmann::json& islandLayout);
};

}  // namespace Caramora
