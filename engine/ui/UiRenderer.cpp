#include "engine/ui/UiRenderer.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiWalk.h"

namespace eng::ui {
namespace {

// The colour of a graphic as drawn: a widget's target graphic shows the widget's state.
Color DrawnColor(const Graphic& g, float alpha) {
    Color c = g.color;
    c.a = alpha;
    for (const Object* o = &g.gameObject(); o; o = o->Parent()) {
        for (const Selectable* s : o->GetComponents<Selectable>())
            if (s->targetGraphic.Get() == &g) return s->DrawColor(c);
        if (o == &g.gameObject())
            if (const auto* s = o->GetComponent<Selectable>(); s && !s->targetGraphic) return s->DrawColor(c);
    }
    return c;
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

UiDrawCommand FromText(const Text& text, float scale) {
    UiDrawCommand cmd;
    cmd.kind = UiDrawCommand::Kind::Text;
    cmd.runs = text.Runs();
    cmd.fontSize = text.fontSize * RectTransform::ScaleOf(text.gameObject()) * scale;
    cmd.horizontalAlign = text.horizontalAlign;
    cmd.verticalAlign = text.verticalAlign;
    cmd.wrap = text.wrap;
    cmd.heading = text.heading;
    return cmd;
}

}  // namespace

UiDrawList UiRenderer::Build(const Runtime& runtime) {
    UiDrawList list;
    for (const UiElement& e : UiWalk::Collect(runtime)) {
        if (e.alpha <= 0 || e.clip.width <= 0 || e.clip.height <= 0) continue;
        UiDrawCommand cmd;
        if (const auto* image = dynamic_cast<const Image*>(e.graphic))
            cmd = FromImage(*image);
        else if (const auto* text = dynamic_cast<const Text*>(e.graphic); text && !text->text.empty())
            cmd = FromText(*text, e.scale);
        else
            continue;
        cmd.rect = e.rect;
        cmd.clip = e.clip;
        cmd.color = DrawnColor(*e.graphic, e.alpha);
        list.push_back(std::move(cmd));
    }
    return list;
}

}  // namespace eng::ui
