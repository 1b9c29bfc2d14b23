#pragma once
// What an interface component can do with the pointer. The event system looks for these on the
// element that was hit and then on its parents, and hands the first one found the event.

#include <string>

#include "engine/math/Vec3.h"

namespace eng::ui {

struct PointerEvent {
    Vec2 position;       // screen pixels
    Vec2 pressPosition;  // where the pointer came down
    Vec2 delta;          // movement since the last event
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};

// Told at once when the pointer comes down on it (a slider jumps to the finger).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // Whether a drag that starts with this movement is this handler's; when not, the drag goes to
    // the next handler up that takes it (a sideways swipe over a vertical list turns its pages).
    virtual bool TakesDrag(Vec2 /*movement*/) const { return true; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& e) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    // Wheel steps, positive away from the player.
    virtual void OnScroll(float steps) = 0;
};

// Takes typed text while selected.
class ITextEntryHandler {
public:
    virtual ~ITextEntryHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
    virtual void OnText(const std::string& utf8) = 0;
    // Returns true when Enter ends the edit.
    virtual bool OnEnter() = 0;
    virtual void OnBackspace() = 0;
};

}  // namespace eng::ui
