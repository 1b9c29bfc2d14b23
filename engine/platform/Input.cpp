/*
 * Collects pointer, key, text and touch events into state that lasts one frame. Events set the
 * held state and note its changes; EndFrame clears the changes and keeps what is still held, so it
 * must run after the frame has read its input.
 */
#include "engine/platform/Input.h"

#include <algorithm>

#include "engine/platform/SessionValue.h"

namespace eng {

Input& Input::Get() {
    static SessionValue<Input> current;
    return current.Get();
}

void Input::SetMousePosition(Vec2 position) {
    m_mouse = position;
}

void Input::SetMouseButton(bool down) {
    // Only a change of state counts, so a repeated down is no new press. A click that begins and
    // ends within one frame sets both flags.
    if (down && !m_mouseHeld) m_mousePressed = true;
    if (!down && m_mouseHeld) m_mouseReleased = true;
    m_mouseHeld = down;
}

void Input::SetKey(Key key, bool down) {
    if (down && !m_held[Index(key)]) m_pressed[Index(key)] = true;
    m_held[Index(key)] = down;
}

Touch* Input::FindTouch(int fingerId) {
    // Ended touches stay listed until EndFrame, so they are skipped here; a finger id can then
    // start a new touch in the same frame.
    for (Touch& t : m_touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

void Input::TouchDown(int fingerId, Vec2 position) {
    if (FindTouch(fingerId)) return;
    m_touches.push_back({fingerId, position, {}, TouchPhase::Began});
}

void Input::TouchMove(int fingerId, Vec2 position) {
    Touch* t = FindTouch(fingerId);
    if (!t) return;
    // Several moves in one frame add up: 3 and then 4 pixels give a delta of 7.
    t->deltaPosition = t->deltaPosition + (position - t->position);
    t->position = position;
    // A touch that began this frame stays Began even if it moves, so its start is not lost.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::TouchUp(int fingerId) {
    if (Touch* t = FindTouch(fingerId)) t->phase = TouchPhase::Ended;
}

void Input::EndFrame() {
    m_mousePressed = m_mouseReleased = false;
    m_scroll = 0;
    std::fill(std::begin(m_pressed), std::end(m_pressed), false);
    m_text.clear();
    // Ended touches must go before the loop below, which would otherwise turn them into Stationary
    // ones.
    std::erase_if(m_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : m_touches) {
        t.deltaPosition = {};
        t.phase = TouchPhase::Stationary;
    }
}

}  // namespace eng
