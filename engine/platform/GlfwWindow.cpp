/*
 * Opens the window with its OpenGL context and translates GLFW's events into Input and Screen.
 * Open has a fixed order: load GLFW, initialise it, set hints, create the window, make its context
 * current, load the OpenGL table, then install callbacks. The callbacks are static and write to
 * the shared Input and Screen; they run while PollEvents is handling events. Each failure after
 * glfwInit has succeeded undoes what was set up before it returns null.
 */
#include "engine/platform/GlfwWindow.h"

#include <algorithm>
#include <utility>

#include "engine/platform/GlApi.h"
#include "engine/platform/GlfwApi.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace eng {
namespace {

std::string g_lastError;
// The methods use this without a null check, which holds because a GlfwWindow can only come from
// Open, after the table was found.
const GlfwApi* g_glfw = nullptr;  // loaded when the first window opens

// GLFW gives the reason for a failure through this callback, so the text is kept for Open to
// append to its own message.
void OnError(int, const char* description) {
    g_lastError = description ? description : "unknown GLFW error";
}

// Encodes one code point in one to four bytes, the lead byte carrying the high bits and each
// further byte six more: 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
std::string Utf8(unsigned cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Keys not listed here are ignored by OnKey. Both Enter keys map to the same Key.
const std::pair<int, Key> kKeys[] = {
    {GLFW_KEY_ESCAPE, Key::Escape},
    {GLFW_KEY_ENTER, Key::Enter},
    {GLFW_KEY_KP_ENTER, Key::Enter},
    {GLFW_KEY_BACKSPACE, Key::Backspace},
    {GLFW_KEY_LEFT, Key::Left},
    {GLFW_KEY_RIGHT, Key::Right},
    {GLFW_KEY_UP, Key::Up},
    {GLFW_KEY_DOWN, Key::Down},
    {GLFW_KEY_A, Key::A},
    {GLFW_KEY_D, Key::D},
    {GLFW_KEY_S, Key::S},
    {GLFW_KEY_W, Key::W},
};

}  // namespace

std::unique_ptr<GlfwWindow> GlfwWindow::Open(int width, int height, bool fitScreen, const std::string& title,
                                             std::string& error) {
    g_glfw = GlfwApi::Get(error);
    if (!g_glfw) {
        error = "cannot open a window: " + error;
        return nullptr;
    }
    // GLFW allows this before glfwInit, and it has to come first so that a failing glfwInit can
    // leave its reason in g_lastError.
    g_glfw->glfwSetErrorCallback(&OnError);
    if (!g_glfw->glfwInit()) {
        error = "cannot open a window: " + g_lastError;
        return nullptr;
    }
    // Hints apply to windows created afterwards, and glfwInit resets them, so they belong between
    // the two calls.
    g_glfw->glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    g_glfw->glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    g_glfw->glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    g_glfw->glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    g_glfw->glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    // Without a primary monitor the requested size is kept.
    if (GLFWmonitor* monitor = fitScreen ? g_glfw->glfwGetPrimaryMonitor() : nullptr) {
        int x = 0, y = 0, roomWidth = 0, roomHeight = 0;
        g_glfw->glfwGetMonitorWorkarea(monitor, &x, &y, &roomWidth, &roomHeight);
        FitInside(width, height, roomWidth, roomHeight);
    }
    GLFWwindow* window = g_glfw->glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (!window) {
        error = "cannot open an OpenGL 3.3 window: " + g_lastError;
        g_glfw->glfwTerminate();
        return nullptr;
    }
    // glfwGetProcAddress needs a current context, so this must come before GlApi::Load.
    g_glfw->glfwMakeContextCurrent(window);
    if (!GlApi::Load(g_glfw->glfwGetProcAddress, error)) {
        g_glfw->glfwDestroyWindow(window);
        g_glfw->glfwTerminate();
        return nullptr;
    }
    g_glfw->glfwSwapInterval(1);
    std::unique_ptr<GlfwWindow> owned(new GlfwWindow(window));
    g_glfw->glfwSetWindowUserPointer(window, owned.get());
    g_glfw->glfwSetCursorPosCallback(window, &OnCursor);
    g_glfw->glfwSetMouseButtonCallback(window, &OnButton);
    g_glfw->glfwSetScrollCallback(window, &OnScroll);
    g_glfw->glfwSetKeyCallback(window, &OnKey);
    g_glfw->glfwSetCharCallback(window, &OnChar);
    g_glfw->glfwSetFramebufferSizeCallback(window, &OnResize);
    // The resize callback reports later changes only, so the first size is set by hand. It may
    // differ from the requested one, for instance on high-density displays.
    int fw = 0, fh = 0;
    g_glfw->glfwGetFramebufferSize(window, &fw, &fh);
    Screen::SetSize(fw, fh);
    return owned;
}

void GlfwWindow::FitInside(int& width, int& height, int roomWidth, int roomHeight) {
    // A work area or size that is not positive leaves the request unchanged, which also avoids
    // dividing by zero.
    if (roomWidth <= 0 || roomHeight <= 0 || width <= 0 || height <= 0) return;
    // The tighter side decides: 1600x1200 in a room of 1200x600 gives min(1, 0.75, 0.5) = 0.5, so
    // 800x600. The 1.0 prevents enlarging, and the floor of 1 below keeps a very thin window from
    // losing a side.
    const double shrink =
        std::min({1.0, roomWidth / static_cast<double>(width), roomHeight / static_cast<double>(height)});
    width = std::max(1, static_cast<int>(width * shrink));
    height = std::max(1, static_cast<int>(height * shrink));
}

// glfwTerminate shuts GLFW down for the whole process, including any other window, so only one
// GlfwWindow may exist at a time.
GlfwWindow::~GlfwWindow() {
    g_glfw->glfwDestroyWindow(m_window);
    g_glfw->glfwTerminate();
}

bool GlfwWindow::ShouldClose() const {
    return g_glfw->glfwWindowShouldClose(m_window);
}

void GlfwWindow::PollEvents() {
    g_glfw->glfwPollEvents();
}

void GlfwWindow::SwapBuffers() {
    g_glfw->glfwSwapBuffers(m_window);
}

void GlfwWindow::SetSwapInterval(int interval) {
    // The swap interval belongs to the current context, so this window's context is made current
    // first.
    g_glfw->glfwMakeContextCurrent(m_window);
    g_glfw->glfwSwapInterval(interval);
}

double GlfwWindow::Time() const {
    return g_glfw->glfwGetTime();
}

void GlfwWindow::Size(int& width, int& height) const {
    g_glfw->glfwGetWindowSize(m_window, &width, &height);
}

void GlfwWindow::OnCursor(GLFWwindow* w, double x, double y) {
    // Window coordinates to framebuffer pixels, measured from the bottom.
    int ww = 0, wh = 0;
    g_glfw->glfwGetWindowSize(w, &ww, &wh);
    // With a window of 800x600 and a framebuffer of 1600x1200 both scales are 2, so a pointer at y
    // = 100 from the top lands at 1200 - 200 = 1000 from the bottom. A window without size uses a
    // scale of 1.
    const double sx = ww > 0 ? Screen::Width() / static_cast<double>(ww) : 1;
    const double sy = wh > 0 ? Screen::Height() / static_cast<double>(wh) : 1;
    Input::Get().SetMousePosition(
        {static_cast<float>(x * sx), static_cast<float>(Screen::Height() - y * sy)});
}

void GlfwWindow::OnButton(GLFWwindow*, int button, int action, int) {
    if (button == GLFW_MOUSE_BUTTON_LEFT) Input::Get().SetMouseButton(action == GLFW_PRESS);
}

void GlfwWindow::OnScroll(GLFWwindow*, double, double dy) {
    Input::Get().AddScroll(static_cast<float>(dy));
}

void GlfwWindow::OnKey(GLFWwindow*, int key, int, int action, int) {
    // A repeat is not GLFW_PRESS, so without this return it would be passed on as a release while
    // the key is still held.
    if (action == GLFW_REPEAT) return;
    for (const auto& [code, k] : kKeys)
        if (code == key) Input::Get().SetKey(k, action == GLFW_PRESS);
}

void GlfwWindow::OnChar(GLFWwindow*, unsigned codepoint) {
    // Typed text arrives here with the keyboard layout already applied, separately from the key
    // events in OnKey.
    Input::Get().AddText(Utf8(codepoint));
}

void GlfwWindow::OnResize(GLFWwindow*, int width, int height) {
    Screen::SetSize(width, height);
}

}  // namespace eng
