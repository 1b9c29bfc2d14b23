#pragma once
// Shorthands for authoring interface objects in scene and prefab builders: panels, labels and
// buttons with their rectangles, in canvas units.

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Caramora {

struct UiColors {
    static constexpr eng::Color kPanel{0.99f, 0.95f, 0.88f, 1};
    static constexpr eng::Color kDim{0.05f, 0.05f, 0.12f, 0.55f};
    static constexpr eng::Color kInk{0.25f, 0.16f, 0.22f, 1};
    static constexpr eng::Color kConfirm{0.36f, 0.74f, 0.35f, 1};
    static constexpr eng::Color kCancel{0.85f, 0.36f, 0.36f, 1};
    static constexpr eng::Color kBar{0.85f, 0.25f, 0.45f, 0.92f};
    static constexpr eng::Color kWhite{1, 1, 1, 1};
};

class UiBuilder {
public:
    // The smallest text a phone's player reads at arm's length, and the smallest control a thumb
    // hits, in points (CSS pixels in the browser).
    static constexpr float kMinTextPoints = 12;
    static constexpr float kMinControlPoints = 44;

    // A root canvas drawn at `order`, with the smallest sizes above.
    static eng::Object& Canvas(eng::Object& object, int order);
    // A child with a rectangle placed at `anchor` of its parent.
    static eng::Object& Node(eng::Object& parent, const std::string& name, eng::Vec2 anchor,
                             eng::Vec2 position, eng::Vec2 size);
    // A child filling its parent.
    static eng::Object& Fill(eng::Object& parent, const std::string& name);
    // A child placed by its top-left corner, `left` and `top` canvas units into the parent.
    static eng::Object& At(eng::Object& parent, const std::string& name, float left, float top,
                           eng::Vec2 size);
    static eng::ui::Image& Panel(eng::Object& object, eng::Color color, const std::string& sprite = {});
    // A panel that never catches a touch.
    static eng::ui::Image& Decoration(eng::Object& object, eng::Color color, const std::string& sprite = {});
    static eng::ui::Text& Label(eng::Object& parent, const std::string& name, const std::string& text,
                                float size, eng::Color color);
    // A text on the object itself.
    static eng::ui::Text& TextOn(eng::Object& object, float size, eng::Color color,
                                 eng::ui::HorizontalAlign align = eng::ui::HorizontalAlign::Center);
    // A text on a child placed as At() places it.
    static eng::ui::Text& TextAt(eng::Object& parent, const std::string& name, float left, float top,
                                 eng::Vec2 box, float size, eng::Color color = UiColors::kInk,
                                 eng::ui::HorizontalAlign align = eng::ui::HorizontalAlign::Left);
    // A coloured button with a label child named "Text".
    static eng::ui::Button& MakeButton(eng::Object& parent, const std::string& name, eng::Vec2 anchor,
                                       eng::Vec2 position, eng::Vec2 size, eng::Color color,
                                       const std::string& text);
    // The label MakeButton gave the button, at `size`.
    static eng::ui::Text& ButtonText(eng::ui::Button& button, float size);
};

}  // namespace Caramora
