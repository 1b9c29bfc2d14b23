#pragma once
// A scroll view: dragging (or the wheel) moves the content inside the viewport, kept so that no gap
// opens at either end. The viewport clips the content (give it a RectMask).

#include "engine/core/Lifetime.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class ScrollRect : public Component, public IDragHandler, public IScrollHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // absent: this object's own rectangle
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40;  // canvas units per wheel step
    UiEvent<Vec2> onValueChanged;

    // 0 at the bottom (left), 1 at the top (right start); 1 when the content fits.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // Moves the content by a distance in canvas units, then keeps it in range.
    void ScrollBy(Vec2 canvasDelta);
    // Scrolls as little as needed for the object (somewhere inside the content) to lie in the
    // viewport, as a player does before tapping a row further down the list.
    void ScrollIntoView(const Object& target);

    bool TakesDrag(Vec2 movement) const override;
    void OnDrag(const PointerEvent& e) override;
    void OnScroll(float steps) override;

private:
    Rect ViewRect() const;
    // How far the content can travel along each axis (never negative).
    Vec2 Slack() const;
    void Clamp();
};

}  // namespace eng::ui
