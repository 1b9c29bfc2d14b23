/*
 * Compares parsed markup with lists of expected runs built by three small helpers, then checks
 * which malformed tags survive in the plain text.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using eng::Color;
using eng::ui::RichRun;
using eng::ui::RichText;
using Kind = RichRun::Kind;

namespace {

// Index -1 means no sprite, since 0 is a real sprite index.
RichRun Text(std::string t, std::optional<Color> c = {}) {
    return {Kind::Text, std::move(t), c, -1};
}
RichRun Sprite(int i, std::optional<Color> c = {}) {
    return {Kind::Sprite, {}, c, i};
}
RichRun Break() {
    return {Kind::LineBreak, {}, {}, -1};
}

}  // namespace

TEST(RichText, ParsesTheTagsTheGameWrites) {
    const Color red{1, 0, 0, 1};
    // The last two digits of #FFFFFF80 are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    const Color half{1, 1, 1, 0x80 / 255.0f};
    struct Case {
        std::string source;
        std::vector<RichRun> runs;
    };
    // A colour covers sprites as well as text and, if never closed, runs to the end. Bold and size
    // tags neither make a run nor split one, hence the single "bold big".
    const Case cases[] = {
        {"plain", {Text("plain")}},
        {"<sprite=1> 1.5K", {Sprite(1), Text(" 1.5K")}},
        {"<sprite index=4>12:00", {Sprite(4), Text("12:00")}},
        {"<sprite index=\"0\">", {Sprite(0)}},
        {"a<color=#FF0000>b<sprite=0></color>c", {Text("a"), Text("b", red), Sprite(0, red), Text("c")}},
        {"<color=#FFFFFF80>x</color>", {Text("x", half)}},
        {"<color=red>x", {Text("x", red)}},
        {"one\ntwo<br>three", {Text("one"), Break(), Text("two"), Break(), Text("three")}},
        {"<b>bold</b> <size=40>big</size>", {Text("bold big")}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.source), c.runs) << c.source;
}

TEST(RichText, ShowsWhatIsNotATagAsWritten) {
    // A closing colour tag with nothing open is dropped, while the other malformed tags stay as
    // text.
    const std::pair<std::string, std::string> cases[] = {
        {"1 < 2 > 0", "1 < 2 > 0"},   {"<sprite=x>", "<sprite=x>"}, {"<color=#GG0000>y", "<color=#GG0000>y"},
        {"<unknown>z", "<unknown>z"}, {"open <", "open <"},         {"</color>stray close", "stray close"},
    };
    for (const auto& [source, plain] : cases) EXPECT_EQ(RichText::Plain(source), plain) << source;
}
