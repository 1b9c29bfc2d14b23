#pragma once
// The full-screen menu's template: its background, tab row, page view and the four groups.

#include "engine/core/Object.h"

namespace Caramora {

class FullScreenMenuPrefab {
public:
    static void Build(eng::Object& root);
};

}  // namespace Caramora
