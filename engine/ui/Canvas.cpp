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
    const auto width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    // Upright, the layout is made for the width; what height there is spreads it out or scrolls.
    if (height > width) return referenceHeight > 0 ? width / referenceHeight : 1.0f;
    const float byHeight = referenceHeight > 0 ? height / referenceHeight : 1.0f;
    const float byWidth = referenceWidth > 0 ? width / referenceWidth : byHeight;
    return std::min(byWidth, byHeight);
}

Rect Canvas::CanvasRect() const {
    const float s = ScaleFactor();
    return {0, 0, static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

}  // namespace eng::ui
