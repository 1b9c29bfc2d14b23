#include "engine/render/TextLayout.h"

#include <algorithm>

namespace eng {
namespace {

struct Item {
    char32_t codepoint = 0;
    int sprite = -1;
    Color color;
    float advance = 0;
};

using Line = std::vector<Item>;

float Width(const Line& line) {
    float w = 0;
    for (const Item& item : line) w += item.advance;
    return w;
}

// Splits the runs into lines; with wrapping, a line that grows too wide breaks after its last space.
std::vector<Line> BreakLines(const Font& font, const ui::UiDrawCommand& cmd, float scale) {
    std::vector<Line> lines(1);
    const float maxWidth = cmd.rect.width;
    const auto push = [&](Item item) {
        Line& line = lines.back();
        line.push_back(item);
        // An item that fits stays, and so does a lone item wider than the rectangle.
        if (!cmd.wrap || Width(line) <= maxWidth || line.size() == 1) return;
        const auto space =
            std::find_if(line.rbegin(), line.rend(), [](const Item& i) { return i.codepoint == U' '; });
        // A word with no space before it is not split and runs past the edge.
        if (space == line.rend()) return;
        // The space itself is dropped: with advances of 10 and a width of 40, the d of "ab cd"
        // makes 50, leaving "ab" here and moving "cd" down.
        const auto cut = space.base();  // first item after the space
        Line rest(cut, line.end());
        line.erase(cut - 1, line.end());
        lines.push_back(std::move(rest));
    };
    for (const ui::RichRun& run : cmd.runs) {
        const Color color = run.color.value_or(cmd.color);
        if (run.kind == ui::RichRun::Kind::LineBreak) {
            lines.emplace_back();
        } else if (run.kind == ui::RichRun::Kind::Sprite) {
            push({0, run.sprite, color, cmd.fontSize * 1.1f});
        } else {
            for (char32_t c : DecodeUtf8(run.text)) {
                const Glyph* g = font.Find(c);
                if (!g) g = font.Find(U'?');
                push({c, -1, color, g ? g->advance * scale : 0});
            }
        }
    }
    return lines;
}

}  // namespace

std::vector<TextQuad> TextLayout::Layout(const Font& font, const ui::UiDrawCommand& cmd) {
    std::vector<TextQuad> quads;
    if (cmd.fontSize <= 0) return quads;
    const float scale = cmd.fontSize / Font::kBakedPixels;
    const std::vector<Line> lines = BreakLines(font, cmd, scale);
    const float lineHeight = font.LineHeight() * scale;
    const float block = lineHeight * static_cast<float>(lines.size());
    float top = cmd.rect.yMax();
    // In a rectangle from 0 to 100, a block of 40 gets its top at 70 here and at 40 for Bottom; a
    // taller block sticks out evenly at both ends.
    if (cmd.verticalAlign == ui::VerticalAlign::Middle) top = cmd.rect.yMax() - (cmd.rect.height - block) / 2;
    if (cmd.verticalAlign == ui::VerticalAlign::Bottom) top = cmd.rect.y + block;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const float width = Width(line);
        float x = cmd.rect.x;
        if (cmd.horizontalAlign == ui::HorizontalAlign::Center) x += (cmd.rect.width - width) / 2;
        if (cmd.horizontalAlign == ui::HorizontalAlign::Right) x += cmd.rect.width - width;
        const float baseline = top - font.Ascent() * scale - lineHeight * static_cast<float>(i);
        for (const Item& item : line) {
            if (item.sprite >= 0) {
                const float size = cmd.fontSize;
                // The advance of 1.1 leaves 0.05 of the size free on each side; the sprite reaches
                // 0.2 below the baseline.
                quads.push_back({{x + size * 0.05f, baseline - size * 0.2f, size, size},
                                 0,
                                 0,
                                 0,
                                 0,
                                 item.color,
                                 item.sprite});
            } else if (const Glyph* g =
                           font.Find(item.codepoint) ? font.Find(item.codepoint) : font.Find(U'?');
                       g && item.codepoint != U' ' && item.codepoint != U'\u00A0') {
                // yOffset counts down from the baseline to the glyph's top: -10 with a height of
                // 12 at scale 1 puts the bottom 2 below the baseline.
                const ui::Rect r{x + g->xOffset * scale, baseline - (g->yOffset + g->height) * scale,
                                 g->width * scale, g->height * scale};
                quads.push_back({r, g->u0, g->v0, g->u1, g->v1, item.color, -1});
            }
            x += item.advance;
        }
    }
    return quads;
}

int TextLayout::LineCount(const Font& font, const ui::UiDrawCommand& cmd) {
    if (cmd.fontSize <= 0) return 0;
    return static_cast<int>(BreakLines(font, cmd, cmd.fontSize / Font::kBakedPixels).size());
}

}  // namespace eng
