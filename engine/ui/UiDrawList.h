#pragma once
// What the generic interface renderer hands a graphics back end: rectangles (plain or sprite, with
// a fill) and text, in screen pixels, back to front.

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace eng::ui {

struct UiDrawCommand {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    Rect rect;
    Rect clip;
    Color color;  // alpha already multiplied by the canvas groups
    // Quads.
    std::string sprite;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;
    // Text.
    std::vector<RichRun> runs;
    float fontSize = 0;  // pixels
    HorizontalAlign horizontalAlign = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = true;
    bool heading = false;
};

using UiDrawList = std::vector<UiDrawCommand>;

}  // namespace eng::ui
