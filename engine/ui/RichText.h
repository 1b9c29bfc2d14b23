#pragma once
// The rich-text tags the game writes, parsed into runs: plain text with a colour, inline sprites
// (<sprite=N>, <sprite index=N>) and line breaks (\n, <br>). <color=#RRGGBB[AA]> and the named colours
// nest and close with </color>; formatting tags we do not draw (<b>, <i>, <size=...>) are dropped;
// any other text in angle brackets is shown as written.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"

namespace eng::ui {

struct RichRun {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;
    std::optional<Color> color;  // absent: the element's own colour
    int sprite = -1;

    friend bool operator==(const RichRun&, const RichRun&) = default;
};

class RichText {
public:
    static std::vector<RichRun> Parse(const std::string& text);
    // The text a reader sees: tags removed, sprites as U+FFFC, breaks as '\n'.
    static std::string Plain(const std::string& text);
    // "#RRGGBB", "#RRGGBBAA" or one of the named colours.
    static std::optional<Color> ParseColor(const std::string& value);
};

}  // namespace eng::ui
