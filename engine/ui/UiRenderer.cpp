#include "engine/ui/UiRenderer.h"

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiWalk.h"

namespace eng::ui {
namespace {

// The colour of a graphic as drawn: a widget's target graphic shows the widget's state.
Color DrawnColor(const UiElement& e) {
    Color c = e.graphic->color;
    // The walk's alpha replaces the colour's own before any tint, so a tint alpha of 0.8 on an
    // element at 0.5 draws at 0.4.
    c.a = e.alpha;
    return e.tintedBy ? e.tintedBy->DrawColor(c, e.tintUsable) : c;
}

UiDrawCommand FromImage(const Image& image) {
    UiDrawCommand cmd;
    cmd.kind = UiDrawCommand::Kind::Quad;
    cmd.sprite = image.sprite;
    cmd.fillAmount = image.fillAmount;
    cmd.fillMethod = image.fillMethod;
    cmd.preserveAspect = image.preserveAspect;
    return cmd;
}

}  // namespace

UiDrawCommand UiRenderer::TextCommand(const Text& text, const UiElement& e) {
    UiDrawCommand cmd;
    cmd.kind = UiDrawCommand::Kind::Text;
    cmd.runs = text.Runs();
    cmd.fontSize = text.fontSize * e.canvasScale * e.scale;
    cmd.horizontalAlign = text.horizontalAlign;
    cmd.verticalAlign = text.verticalAlign;
    cmd.wrap = text.wrap;
    cmd.heading = text.heading;
    cmd.rect = e.rect;
    cmd.clip = e.clip;
    cmd.color = text.color;
    return cmd;
}

UiDrawList UiRenderer::Build(const Runtime& runtime) {
    UiDrawList list;
    for (const UiElement& e : UiWalk::Collect(runtime)) {
        if (e.alpha <= 0 || e.clip.width <= 0 || e.clip.height <= 0) continue;
        UiDrawCommand cmd;
        if (const auto* image = e.graphic->As<Image>())
            cmd = FromImage(*image);
        else if (const auto* text = e.graphic->As<Text>(); text && !text->text.empty())
            cmd = TextCommand(*text, e);
        else
            continue;
        cmd.rect = e.rect;
        cmd.clip = e.clip;
        cmd.color = DrawnColor(e);
        list.push_back(std::move(cmd));
    }
    return list;
}

}  // namespace eng::ui
