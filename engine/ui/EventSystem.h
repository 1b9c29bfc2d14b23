#pragma once
// The one pointer event system: each frame it takes the primary pointer (the first finger, else the
// mouse) and the keyboard from Input and delivers them to the interface. A press goes to the front-most
// graphic under the pointer; the first handler on it or above it receives it. A click is a press
// and release on the same handler without a drag; moving more than kDragThreshold pixels starts a
// drag on the nearest drag handler instead (sliders drag at once). A clicked text field is
// selected and receives typed text until the pointer comes down elsewhere or Enter ends the edit.
//
// Press() runs the same path for a widget named by the caller (scripts, tests): it refuses a widget
// that is hidden, cannot be used or is covered by another element, and says why.

#include <string>

#include "engine/core/Lifetime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace eng::ui {

class EventSystem : public Component {
public:
    static constexpr float kDragThreshold = 10.0f;

    // The switched-on event system of the loaded scenes, or absent.
    static EventSystem* Current();

    void Update() override;

    // Front-most graphic that catches a pointer at the position, or absent.
    Graphic* RaycastTop(Vec2 screenPosition) const;
    // Presses and releases the widget on `object` through the pointer path. Returns false, with the
    // reason in `refusal`, when a player could not press it.
    bool Press(Object& object, std::string& refusal);

    Object* Selected() const { return m_selected.Get(); }
    void SetSelected(Object* object);

    void PointerDown(Vec2 position);
    void PointerMove(Vec2 position);
    void PointerUp(Vec2 position);

private:
    void DeliverKeyboard();
    Object* HitObject(Vec2 position) const;
    // The middle of the widget as drawn, in screen pixels.
    static Vec2 DrawnCentre(const Object& object);

    bool m_pointerHeld = false;
    bool m_dragging = false;
    Vec2 m_pressPosition;
    Vec2 m_lastPosition;
    Handle<Object> m_pressTarget;  // object of the click handler pressed
    Handle<Object> m_dragTarget;   // object of the drag handler
    Handle<Object> m_selected;
};

}  // namespace eng::ui
