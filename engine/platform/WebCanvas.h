#pragma once
// The game's window in the browser: a WebGL2 context on the page's canvas. Touches, mouse, wheel
// and keys feed Input (screen pixels from the bottom-left corner); each frame the canvas takes the
// size the page gives it, in device pixels (up to twice its CSS pixels), so text stays sharp at any
// pixel ratio and the game follows resizes and rotations.

#include <memory>
#include <string>

namespace eng {

class WebCanvas {
public:
    static constexpr const char* kCanvas = "#canvas";

    // Absent, with a reason, when the browser offers no WebGL2.
    static std::unique_ptr<WebCanvas> Open(std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Sizes the canvas to its page box times the device pixel ratio and sets Screen.
    void FollowPage();
    // Seconds since the page opened.
    double Time() const;
    // Device pixels per CSS pixel, from the canvas's own last sizing.
    double PixelScale() const { return m_scale; }

private:
    explicit WebCanvas(int context) : m_context(context) {}
    void ListenForInput();

    int m_context;
    double m_scale = 1;
};

}  // namespace eng
