/*
 * Combines a graphic's own alpha with that of the groups around it, and scales its rectangle from
 * canvas units to screen pixels.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

float Graphic::EffectiveAlpha() const {
    return color.a * CanvasGroup::AlphaOf(gameObject());
}

Rect Graphic::ScreenRect() const {
    return RectTransform::RectOf(gameObject()).Scaled(RectTransform::ScaleOf(gameObject()));
}

}  // namespace eng::ui
