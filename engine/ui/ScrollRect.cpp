#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"

namespace eng::ui {

Rect ScrollRect::ViewRect() const {
    if (const RectTransform* v = viewport.Get()) return v->LocalRect();
    return RectTransform::RectOf(gameObject());
}

Vec2 ScrollRect::Slack() const {
    const RectTransform* c = content.Get();
    if (!c) return {};
    const Rect view = ViewRect(), own = c->LocalRect();
    return {std::max(0.0f, own.width - view.width), std::max(0.0f, own.height - view.height)};
}

// The content's rest position has its top-left corner at the viewport's top-left corner; it may move
// up (positive y) and left (negative x) by at most the slack.
void ScrollRect::Clamp() {
    RectTransform* c = content.Get();
    if (!c) return;
    const Rect view = ViewRect(), own = c->LocalRect();
    const Vec2 slack = Slack();
    const float up = own.yMax() - view.yMax(), left = view.x - own.x;
    const float fixUp = std::clamp(up, 0.0f, slack.y) - up;
    const float fixLeft = std::clamp(left, 0.0f, slack.x) - left;
    c->PositionForScreen() = c->PositionForScreen() + Vec2{-fixLeft, fixUp};
}

void ScrollRect::ScrollBy(Vec2 canvasDelta) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vec2 before = c->PositionForScreen();
    c->PositionForScreen() = before + Vec2{horizontal ? canvasDelta.x : 0, vertical ? canvasDelta.y : 0};
    Clamp();
    if (!(c->PositionForScreen() == before)) onValueChanged.Invoke(c->PositionForScreen());
}

void ScrollRect::ScrollIntoView(const Object& target) {
    const RectTransform* v = viewport.Get();
    const Rect view = RectTransform::RectOf(v ? v->gameObject() : gameObject());
    const Rect t = RectTransform::RectOf(target);
    // Bring the far edge in, but never push the near (top, left) edge out.
    Vec2 move;
    if (t.y < view.y) move.y = view.y - t.y;
    // A row at -30 to 10 in a view from 0 to 100 moves up by 30. One reaching from -30 to 120
    // would then stick out at the top, so it gets 100 - 120 = -20 and its top edge is aligned
    // instead.
    if (t.yMax() + move.y > view.yMax()) move.y = view.yMax() - t.yMax();
    if (t.xMax() > view.xMax()) move.x = view.xMax() - t.xMax();
    if (t.x + move.x < view.x) move.x = view.x - t.x;
    ScrollBy(move);
}

float ScrollRect::VerticalNormalizedPosition() const {
    const RectTransform* c = content.Get();
    const float slack = Slack().y;
    // Also keeps the division below from dividing by zero.
    if (!c || slack <= 0) return 1;
    const float up = c->LocalRect().yMax() - ViewRect().yMax();
    return 1 - std::clamp(up / slack, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    const float target = (1 - std::clamp(value, 0.0f, 1.0f)) * Slack().y;
    const RectTransform* c = content.Get();
    if (!c) return;
    const float up = c->LocalRect().yMax() - ViewRect().yMax();
    // ScrollBy takes a distance, so the current position is subtracted from the target; with
    // vertical off nothing moves.
    ScrollBy({0, target - up});
}

bool ScrollRect::TakesDrag(Vec2 movement) const {
    // The larger part of the movement picks the axis; a tie counts as vertical.
    return std::fabs(movement.x) > std::fabs(movement.y) ? horizontal : vertical;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    // Pointer movement is in pixels: at a scale of 2, 10 pixels become 5 canvas units, which keeps
    // the content under the finger.
    ScrollBy(e.delta * (1.0f / RectTransform::ScaleOf(gameObject())));
}

void ScrollRect::OnScroll(float steps) {
    // A step away from the player lowers the content, bringing its upper part into view.
    ScrollBy({0, -steps * scrollSensitivity});
}

}  // namespace eng::ui
