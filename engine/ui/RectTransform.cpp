#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    // The anchors span the whole parent, so the size is the parent's plus this: an inset of 10 in
    // a parent 200 wide gives 180.
    sizeDelta = {-2 * inset, -2 * inset};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::PlaceForScreen(Vec2 anchor, Vec2 position, Vec2 size) {
    if (Turned())
        PlaceUpright(anchor, position, size);
    else
        Place(anchor, position, size);
}

bool RectTransform::Turned() const {
    return upright && Screen::Height() > Screen::Width();
}

Rect RectTransform::LocalRect() const {
    return RectIn(ParentRectOf(gameObject()));
}

Rect RectTransform::RectIn(const Rect& parent) const {
    const bool turned = Turned();
    if (turned && upright->anchor)
        return Placed(*upright->anchor, upright->anchoredPosition, upright->sizeDelta, parent);
    const Vec2 grown = turned ? upright->sizeDelta : sizeDelta;
    const Vec2 size{(anchorMax.x - anchorMin.x) * parent.width + grown.x,
                    (anchorMax.y - anchorMin.y) * parent.height + grown.y};
    const Vec2 anchorAt{parent.x + (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) * parent.width,
                        parent.y + (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) * parent.height};
    const Vec2 pivotAt = anchorAt + (turned ? upright->anchoredPosition : anchoredPosition);
    return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
    return LocalRect().Scaled(ScaleOf(gameObject()));
}

Rect RectTransform::RectOf(const Object& object) {
    // A root canvas does not depend on what is above it.
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return canvas->CanvasRect();
    return RectOf(object, ParentRectOf(object));
}

Rect RectTransform::RectOf(const Object& object, const Rect& parentRect) {
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return canvas->CanvasRect();
    if (const auto* rt = object.GetComponent<RectTransform>()) return rt->RectIn(parentRect);
    // An object without a RectTransform hands its parent's rectangle on unchanged, so its children
    // are laid out as if it were not there.
    return parentRect;
}

Rect RectTransform::ParentRectOf(const Object& object) {
    if (const Object* parent = object.Parent()) return RectOf(*parent);
    const float s = ScaleOf(object);
    // Dividing by the scale gives canvas units, so multiplying by it later returns the full screen
    // in pixels.
    return {0, 0, static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

Rect RectTransform::Placed(Vec2 anchor, Vec2 position, Vec2 size, const Rect& parent) {
    const Vec2 pivotAt{parent.x + anchor.x * parent.width + position.x,
                       parent.y + anchor.y * parent.height + position.y};
    return {pivotAt.x - anchor.x * size.x, pivotAt.y - anchor.y * size.y, size.x, size.y};
}

float RectTransform::ScaleOf(const Object& object) {
    for (const Object* o = &object; o; o = o->Parent())
        if (const auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
            return canvas->ScaleFactor();
    return 1;
}

}  // namespace eng::ui
