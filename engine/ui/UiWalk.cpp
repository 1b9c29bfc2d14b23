#include "engine/ui/UiWalk.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {
namespace {

// Transform scale grows an element and everything inside it about its centre (layout groups pin
// their children's pivots to a corner): a map from the laid-out pixels to the drawn ones, offset
// plus factor.
struct Zoom {
    Vec2 offset{};
    Vec2 factor{1, 1};

    Rect Apply(const Rect& r) const {
        return {offset.x + factor.x * r.x, offset.y + factor.y * r.y, factor.x * r.width, factor.y * r.height};
    }
    Zoom About(Vec2 pivot, Vec2 k) const {
        return {{offset.x + factor.x * pivot.x * (1 - k.x), offset.y + factor.y * pivot.y * (1 - k.y)},
                {factor.x * k.x, factor.y * k.y}};
    }
};

void Walk(const Object& object, const Canvas& canvas, Rect clip, Zoom zoom, std::vector<UiElement>& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    if (&object != &canvas.gameObject())
        if (const auto* own = object.GetComponent<Canvas>(); own && own->IsSortingCanvas()) return;
    const Rect laid = RectTransform::RectOf(object).Scaled(RectTransform::ScaleOf(object));
    const Vec3& k = object.transform().localScale;
    if (k.x != 1 || k.y != 1) zoom = zoom.About(laid.Center(), {k.x, k.y});
    const Rect rect = zoom.Apply(laid);
    if (object.GetComponent<RectMask>()) clip = clip.Intersect(rect);
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->IsActiveAndEnabled()) out.push_back({g, &canvas, rect, clip, g->EffectiveAlpha(), zoom.factor.y});
    for (const auto& child : object.Children()) Walk(*child, canvas, clip, zoom, out);
}

}  // namespace

std::vector<Canvas*> UiWalk::SortingCanvases(const Runtime& runtime) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : runtime.FindObjectsOfType<Canvas>())
        if (c->IsActiveAndEnabled() && c->IsSortingCanvas()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

void UiWalk::CollectCanvas(const Canvas& canvas, std::vector<UiElement>& out) {
    Object& root = canvas.gameObject();
    LayoutGroup::ApplyAll(root);
    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    Walk(root, canvas, screen, {}, out);
}

std::vector<UiElement> UiWalk::Collect(const Runtime& runtime) {
    std::vector<UiElement> out;
    for (const Canvas* canvas : SortingCanvases(runtime)) CollectCanvas(*canvas, out);
    return out;
}

}  // namespace eng::ui
