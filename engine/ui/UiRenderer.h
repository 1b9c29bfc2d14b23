#pragma once
// The one interface renderer: turns every canvas of the loaded scenes into a draw list. No screen has
// drawing code of its own; widgets are drawn from their graphics.

#include "engine/ui/UiDrawList.h"

namespace eng {
class Runtime;
}

namespace eng::ui {

class UiRenderer {
public:
    static UiDrawList Build(const Runtime& runtime);
};

}  // namespace eng::ui
