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

const Canvas& Canvas::Root() const {
    return IsRootCanvas() ? *this : Of(*gameObject().Parent())->Root();
}

float Canvas::ScaleFactor() const {
    if (!IsRootCanvas()) return Root().ScaleFactor();
    const bool upright = Screen::Height() > Screen::Width();
    const float across = upright ? referenceHeight : referenceWidth;
    const float down = upright ? referenceWidth : referenceHeight;
    const float byHeight = down > 0 ? static_cast<float>(Screen::Height()) / down : 1.0f;
    const float byWidth = across > 0 ? static_cast<float>(Screen::Width()) / across : byHeight;
    return std::min(byWidth, byHeight);
}

Rect Canvas::CanvasRect() const {
    const float s = ScaleFactor();
    return {0, 0, static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

}  // namespace eng::ui
