#pragma once
// The full-screen menu's template: below the HUD's top bar, a background, the tab row and the page
// view, with the four groups and the templates of their pages, of a page's frame, of a tab and of
// a staff row. Object names are stable (scripts press them):
//   tabs   FullScreenMenuContainer/Tabs/Tab<n>
//   rows   FullScreenMenuContainer/PageView/Pages/Page<n>/Viewport/Content/<row uid>
//   info   FullScreenMenuContainer/PageView/Pages/Page<n>/InfoButton

#include "engine/core/Object.h"

namespace Caramora {

class FullScreenMenuPrefab {
public:
    // The HUD's top bar stays in sight above the menu. Upright it is two rows of controls.
    static constexpr float kTopBarHeight = 84;
    static constexpr float kUprightTopBarHeight = 196;
    // Where the display's widgets under the bar start on a screen held upright.
    static constexpr float kUprightBelowTopBar = kUprightTopBarHeight + 16;

    static void Build(eng::Object& root);
};

}  // namespace Caramora
