/*
 * Finds the canvas an object belongs to and works out its draw order and scale. A nested canvas
 * that does not settle a value itself passes the question to the nearest canvas above it, so the
 * climb ends at a sorting canvas for the order and at the root for the scale.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/platform/Screen.h"

namespace eng::ui {

Canvas* Canvas::Of(const Object& object) {
    for (const Object* o = &object; o; o = o->Parent())
        if (auto* canvas = o->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    const Object* parent = gameObject().Parent();
    return !parent || !Of(*parent);
}

int Canvas::EffectiveSortingOrder() const {
    if (IsSortingCanvas()) return sortingOrder;
    return Of(*gameObject().Parent())->EffectiveSortingOrder();
}

float Canvas::ScaleFactor() const {
    if (!IsRootCanvas()) return Of(*gameObject().Parent())->ScaleFactor();
    const float byHeight = referenceHeight > 0 ? static_cast<float>(Screen::Height()) / referenceHeight : 1.0f;
    const float byWidth = referenceWidth > 0 ? static_cast<float>(Screen::Width()) / referenceWidth : byHeight;
    // The smaller ratio keeps the whole reference size on screen: 2400x1080 against 1280x720 gives
    // 1.875 and 1.5, so 1.5 is used and the canvas is 1600 by 720 units.
    return std::min(byWidth, byHeight);
}

Rect Canvas::CanvasRect() const {
    const float s = ScaleFactor();
    return {0, 0, static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

}  // namespace eng::ui
