#pragma once
// What the player did since the last frame: mouse, wheel, keys, typed text and touches. The window
// or a script feeds events between frames; game code reads them during the frame; the driver calls
// EndFrame() after each Tick. Positions are screen pixels from the bottom-left corner.

#include <string>
#include <vector>

#include "engine/math/Vec3.h"

namespace eng {

enum class Key { Escape, Enter, Backspace, Left, Right, Up, Down, A, D, S, W, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // The input of the current run of the game (a fresh one for every Runtime).
    static Input& Get();

    // Feeding, between frames.
    void SetMousePosition(Vec2 position);
    void SetMouseButton(bool down);
    void AddScroll(float wheelSteps) { m_scroll += wheelSteps; }
    void SetKey(Key key, bool down);
    void AddText(const std::string& utf8) { m_text += utf8; }
    // A finger comes down, moves or lifts. Moving an unknown finger does nothing.
    void TouchDown(int fingerId, Vec2 position);
    void TouchMove(int fingerId, Vec2 position);
    void TouchUp(int fingerId);
    // Whether the device reports touches rather than a mouse (phones; scripts that pinch).
    void SetTouchDevice(bool touch) { m_touchDevice = touch; }
    // Forgets this frame's presses, releases, wheel, text and lifted fingers.
    void EndFrame();

    // Reading, during a frame.
    Vec2 MousePosition() const { return m_mouse; }
    bool GetMouseButton() const { return m_mouseHeld; }
    bool GetMouseButtonDown() const { return m_mousePressed; }
    bool GetMouseButtonUp() const { return m_mouseReleased; }
    // Wheel steps this frame (Unity's "Mouse ScrollWheel" axis: 0.1 per notch).
    float ScrollWheel() const { return m_scroll * 0.1f; }
    bool GetKey(Key key) const { return m_held[Index(key)]; }
    bool GetKeyDown(Key key) const { return m_pressed[Index(key)]; }
    const std::string& TextTyped() const { return m_text; }
    const std::vector<Touch>& Touches() const { return m_touches; }
    int TouchCount() const { return static_cast<int>(m_touches.size()); }
    bool IsTouchDevice() const { return m_touchDevice; }

private:
    static int Index(Key key) { return static_cast<int>(key); }
    Touch* FindTouch(int fingerId);

    Vec2 m_mouse;
    bool m_mouseHeld = false;
    bool m_mousePressed = false;
    bool m_mouseReleased = false;
    float m_scroll = 0;
    bool m_held[static_cast<int>(Key::Count)] = {};
    bool m_pressed[static_cast<int>(Key::Count)] = {};
    std::string m_text;
    std::vector<Touch> m_touches;
    bool m_touchDevice = false;
};

}  // namespace eng
