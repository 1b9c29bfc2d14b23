#pragma once
// One island theme as the scene sets it up: its kind, its own water, the path of its look's asset, its
// uid (as in the theme table and the catalog) and the look while it is the current theme.

#include <optional>
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "src/shop/ThemeDataSO.h"

namespace Orlu {

enum class Themes { Default = 0, Lava = 1, Toxic = 2, CherryBlossom = 3, Blueberry = 4, COUNT = 5 };

struct Theme {
    Themes m_themeType = Themes::Default;
    eng::Handle<eng::Object> m_waterObject;
    std::string m_themePath;
    std::string m_uid;
    std::optional<ThemeDataSO> m_resThemeData;
};

}  // namespace Orlu
