#pragma once
// Measures the interface as drawn against the smallest sizes a finger and an eye need: every text
// shown and every control that can be pressed, in points (CSS pixels in the browser, pixels in a
// window). Hidden, scrolled-away and see-through elements are left out.

#include <string>
#include <vector>

namespace eng {
class Object;
class Runtime;
}  // namespace eng

namespace eng::ui {

class Text;
struct UiElement;

class UiSizes {
public:
    struct Finding {
        std::string path;  // the element's object path
        float points;      // a text's font size, a control's shorter side
    };
    struct Report {
        std::vector<Finding> smallText;
        std::vector<Finding> smallControls;
    };

    static Report Below(const Runtime& runtime, float minTextPoints, float minControlPoints);
    // The object's path from its root, as a script names it.
    static std::string PathOf(const Object& object);
    // Drawn where a player can see it: opaque enough, and some of it on the screen and unclipped.
    static bool Seen(const UiElement& element);
    // Has something to read: more than spaces and line breaks.
    static bool HasWords(const Text& text);
};

}  // namespace eng::ui
