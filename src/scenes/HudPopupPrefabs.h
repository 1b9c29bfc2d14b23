#pragma once
// The templates of the popups the heads-up bars open: the stats and the settings.

#include "engine/core/Object.h"

namespace Caramora {

class HudPopupPrefabs {
public:
    static void BuildStats(eng::Object& root);
    static void BuildSettings(eng::Object& root);
};

}  // namespace Caramora
