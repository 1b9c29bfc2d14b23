#pragma once
// A text label. With richText on, the text may carry the tags RichText understands; sizes are canvas
// units. Long lines wrap inside the rectangle when wrap is on.

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace eng::ui {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 28;
    HorizontalAlign horizontalAlign = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool richText = true;
    bool wrap = true;
    // Drawn in the rounded heading face (titles, the game's name).
    bool heading = false;

    // Worked out again only when the text or its richText setting changed since the last call.
    const std::vector<RichRun>& Runs() const;

private:
    std::vector<RichRun> Parse() const;

    mutable bool m_parsed = false;
    mutable bool m_parsedRich = false;
    mutable std::string m_parsedText;
    mutable std::vector<RichRun> m_runs;
};

}  // namespace eng::ui
