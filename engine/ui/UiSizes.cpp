#include "engine/ui/UiSizes.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWalk.h"

namespace eng::ui {
namespace {

// Less opaque than this reads as not there (fades in and out).
constexpr float kSeenAlpha = 0.05f;
// What the sums of canvas units and zooms round away.
constexpr float kRounding = 0.01f;

}  // namespace

bool UiSizes::Seen(const UiElement& e) {
    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const Rect shown = e.rect.Intersect(e.clip).Intersect(screen);
    return e.alpha >= kSeenAlpha && shown.width >= 1 && shown.height >= 1;
}

bool UiSizes::HasWords(const Text& text) {
    const std::string plain = RichText::Plain(text.text);
    return std::any_of(plain.begin(), plain.end(), [](char c) { return c != ' ' && c != '\n'; });
}

std::string UiSizes::PathOf(const Object& object) {
    std::string path = object.Name();
    for (const Object* o = object.Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
    return path;
}

UiSizes::Report UiSizes::Below(const Runtime& runtime, float minTextPoints, float minControlPoints) {
    Report report;
    const float perPoint = Screen::PixelsPerPoint();
    for (const UiElement& e : UiWalk::Collect(runtime)) {
        if (!Seen(e)) continue;
        const Object& object = e.graphic->gameObject();
        if (const auto* text = dynamic_cast<const Text*>(e.graphic); text && HasWords(*text)) {
            const float points = text->fontSize * e.canvasScale * e.scale / perPoint;
            if (points + kRounding < minTextPoints) report.smallText.push_back({PathOf(object), points});
        }
        const auto* control = object.GetComponent<Selectable>();
        if (control && control->IsInteractable() && e.blocksRaycasts && e.graphic->raycastTarget) {
            const float points = std::min(e.rect.width, e.rect.height) / perPoint;
            if (points + kRounding < minControlPoints)
                report.smallControls.push_back({PathOf(object), points});
        }
    }
    return report;
}

}  // namespace eng::ui
