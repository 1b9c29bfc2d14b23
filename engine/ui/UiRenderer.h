#pragma once
// The one interface renderer: turns every canvas of the loaded scenes into a draw list. No screen has
// drawing code of its own; widgets are drawn from their graphics.

#include "engine/ui/UiDrawList.h"

namespace eng {
class Runtime;
}

namespace eng::ui {

class Text;
struct UiElement;

class UiRenderer {
public:
    static UiDrawList Build(const Runtime& runtime);
    // The command that draws a text element, in the colour its graphic has.
    static UiDrawCommand TextCommand(const Text& text, const UiElement& element);
};

}  // namespace eng::ui
