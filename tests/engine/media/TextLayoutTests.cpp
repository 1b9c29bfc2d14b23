#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Resources.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RichText.h"

namespace {

// The glyphs on each line, left-aligned (a line starts where the pen goes back to the left).
std::vector<int> GlyphsPerLine(const eng::Font& font, const std::string& text, float width) {
    eng::ui::UiDrawCommand cmd;
    cmd.kind = eng::ui::UiDrawCommand::Kind::Text;
    cmd.runs = eng::ui::RichText::Parse(text);
    cmd.fontSize = 28;
    cmd.horizontalAlign = eng::ui::HorizontalAlign::Left;
    cmd.rect = {0, 0, width, 400};
    std::vector<int> lines;
    float lastX = 1e9f;
    for (const auto& q : eng::TextLayout::Layout(font, cmd)) {
        if (q.rect.width <= 0) continue;
        if (q.rect.x < lastX) lines.push_back(0);
        ++lines.back();
        lastX = q.rect.x;
    }
    return lines;
}

}  // namespace

TEST(TextLayout, AValueAndItsBandTagStayOnOneLine) {
    const auto font = eng::Font::Load(eng::Resources::DefaultContentRoot() / "Fonts" / "DejaVuSans.ttf");
    ASSERT_TRUE(font);
    const std::string plain = "You earned 28.80 K.";
    // The widest box in which "K." no longer fits after the number.
    float width = 600;
    while (GlyphsPerLine(*font, plain, width).size() == 1) width -= 2;
    EXPECT_EQ(GlyphsPerLine(*font, plain, width), (std::vector<int>{14, 2}));  // "K." alone
    EXPECT_EQ(GlyphsPerLine(*font, "You earned 28.80\u00A0K.", width), (std::vector<int>{9, 7}));
}
