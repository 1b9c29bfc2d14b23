#pragma once
// Places the runs of a text command as glyph and inline-sprite quads inside its rectangle: lines
// break at line breaks and, with wrapping, at the last space that fits; lines are aligned as asked.
// Coordinates are screen pixels from the bottom-left corner.

#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

struct TextQuad {
    ui::Rect rect;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // glyphs only
    Color color;
    int sprite = -1;  // an inline sprite by rich-text index; -1 for a glyph
};

class TextLayout {
public:
    static std::vector<TextQuad> Layout(const Font& font, const ui::UiDrawCommand& text);
    // How many lines the text breaks into.
    static int LineCount(const Font& font, const ui::UiDrawCommand& text);
};

}  // namespace eng
