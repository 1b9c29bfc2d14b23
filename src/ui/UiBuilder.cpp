#include "src/ui/UiBuilder.h"

#include "src/ui/ButtonPunch.h"

namespace Caramora {

eng::Object& UiBuilder::Canvas(eng::Object& object, int order) {
    auto& canvas = object.AddComponent<eng::ui::Canvas>();
    canvas.sortingOrder = order;
    canvas.minTextPoints = kMinTextPoints;
    canvas.minControlPoints = kMinControlPoints;
    return object;
}

eng::Object& UiBuilder::Node(eng::Object& parent, const std::string& name, eng::Vec2 anchor,
                             eng::Vec2 position, eng::Vec2 size) {
    eng::Object& child = parent.CreateChild(name);
    child.AddComponent<eng::ui::RectTransform>().Place(anchor, position, size);
    return child;
}

// The rectangle stretches with the parent, so no position or size is needed.
eng::Object& UiBuilder::Fill(eng::Object& parent, const std::string& name) {
    eng::Object& child = parent.CreateChild(name);
    child.AddComponent<eng::ui::RectTransform>().Stretch();
    return child;
}

eng::Object& UiBuilder::At(eng::Object& parent, const std::string& name, float left, float top,
                           eng::Vec2 size) {
    // Anchor {0, 1} is the parent's top-left corner and y grows upwards, so `top` is negated: left
    // 20 and top 30 give the position {20, -30}.
    return Node(parent, name, {0, 1}, {left, -top}, size);
}

eng::ui::Image& UiBuilder::Panel(eng::Object& object, eng::Color color, const std::string& sprite) {
    auto& image = object.AddComponent<eng::ui::Image>();
    image.color = color;
    image.sprite = sprite;
    return image;
}

eng::ui::Image& UiBuilder::Decoration(eng::Object& object, eng::Color color, const std::string& sprite) {
    auto& image = Panel(object, color, sprite);
    // With this off, a touch goes to whatever lies beneath the image, so decoration laid over a
    // button does not block it.
    image.raycastTarget = false;
    return image;
}

eng::ui::Text& UiBuilder::Label(eng::Object& parent, const std::string& name, const std::string& text,
                                float size, eng::Color color) {
    // The text sits on a new child that fills the parent, which lets the parent carry an image of
    // its own. TextOn, by contrast, adds the text to the object it is given.
    auto& label = Fill(parent, name).AddComponent<eng::ui::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    return label;
}

eng::ui::Text& UiBuilder::TextOn(eng::Object& object, float size, eng::Color color,
                                 eng::ui::HorizontalAlign align) {
    auto& text = object.AddComponent<eng::ui::Text>();
    text.fontSize = size;
    text.color = color;
    text.horizontalAlign = align;
    return text;
}

eng::ui::Text& UiBuilder::TextAt(eng::Object& parent, const std::string& name, float left, float top,
                                 eng::Vec2 box, float size, eng::Color color,
                                 eng::ui::HorizontalAlign align) {
    return TextOn(At(parent, name, left, top, box), size, color, align);
}

eng::ui::Button& UiBuilder::MakeButton(eng::Object& parent, const std::string& name, eng::Vec2 anchor,
                                       eng::Vec2 position, eng::Vec2 size, eng::Color color,
                                       const std::string& text) {
    eng::Object& object = Node(parent, name, anchor, position, size);
    auto& image = Panel(object, color, "rounded");
    auto& button = object.AddComponent<eng::ui::Button>();
    // The image is made before the button because the button keeps a pointer to it as its target
    // graphic.
    button.targetGraphic = &image;
    // Every button made here gets the punch effect as its first listener; callers add their own
    // action to the same onClick. The captured object is the one that carries the button.
    button.onClick.AddListener([&object] { ButtonPunch::Start(object); });
    // ButtonText finds this child by the name "Text", so the two must change together. The size of
    // 28 holds until ButtonText sets another.
    Label(object, "Text", text, 28, UiColors::kWhite);
    return button;
}

// Needs a button from MakeButton, or one with a child named "Text" that has a Text component,
// since neither lookup is checked. It changes the size in place and returns the same label.
eng::ui::Text& UiBuilder::ButtonText(eng::ui::Button& button, float size) {
    auto* text = button.gameObject().FindChild("Text")->GetComponent<eng::ui::Text>();
    text->fontSize = size;
    return *text;
}

}  // namespace Caramora
