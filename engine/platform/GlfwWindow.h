#pragma once
// The game's window (GLFW) with an OpenGL 3.3 core context. Its events feed Input (the pointer in
// pixels from the bottom-left corner, buttons, wheel, keys and typed text) and its framebuffer size
// sets Screen.

#include <memory>
#include <string>

struct GLFWwindow;

namespace eng {

class GlfwWindow {
public:
    // Absent, with a reason, when no display or no suitable OpenGL is available. A resizable window;
    // with `fitScreen`, one larger than the screen's work area shrinks to fit it, keeping its shape.
    static std::unique_ptr<GlfwWindow> Open(int width, int height, bool fitScreen, const std::string& title,
                                            std::string& error);
    // The largest size of that shape that fits inside `room` (width, height), never larger than asked.
    static void FitInside(int& width, int& height, int roomWidth, int roomHeight);
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    bool ShouldClose() const;
    // Takes the events that arrived since the last call into Input.
    void PollEvents();
    void SwapBuffers();
    // Screen refreshes to wait for at each swap: 0 swaps at once, 1 waits for the next (vsync).
    void SetSwapInterval(int interval);
    // Seconds since the window opened.
    double Time() const;
    // The window's size in screen coordinates (what a player resized it to).
    void Size(int& width, int& height) const;

private:
    explicit GlfwWindow(GLFWwindow* window) : m_window(window) {}
    static void OnCursor(GLFWwindow* w, double x, double y);
    static void OnButton(GLFWwindow* w, int button, int action, int mods);
    static void OnScroll(GLFWwindow* w, double dx, double dy);
    static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
    static void OnChar(GLFWwindow* w, unsigned codepoint);
    static void OnResize(GLFWwindow* w, int width, int height);

    GLFWwindow* m_window;
};

}  // namespace eng
