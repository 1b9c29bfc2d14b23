#include "engine/platform/WebCanvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/platform/GlApi.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace eng {
namespace {

// A phone at pixel ratio 3 in a large browser window must not ask for a canvas beyond what GPUs draw.
constexpr double kMaxCanvasSide = 4096;
// Drawn at most this many device pixels per CSS pixel: at 3x a phone fills 2.25 times the pixels of
// 2x for text that looks the same at arm's length, and loses frames for it.
constexpr double kMaxPixelRatio = 2;
// From this ratio on edges are fine enough without multisampling, which costs as much again.
constexpr double kSmoothWithoutMultisampling = 2;

double PixelRatio() {
    return std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
}

const std::pair<const char*, Key> kKeys[] = {
    {"Escape", Key::Escape},
    {"Enter", Key::Enter},
    {"Backspace", Key::Backspace},
    {"ArrowLeft", Key::Left},
    {"ArrowRight", Key::Right},
    {"ArrowUp", Key::Up},
    {"ArrowDown", Key::Down},
    {"a", Key::A},
    {"d", Key::D},
    {"s", Key::S},
    {"w", Key::W},
};

// A point on the canvas (CSS pixels from its top-left corner) in screen pixels from the bottom.
Vec2 ToScreen(const WebCanvas& canvas, long x, long y) {
    // CSS y grows downwards, so it is scaled and then taken from the height: at scale 2 and height
    // 1440, y 100 becomes 1440 - 200 = 1240.
    const double scale = canvas.PixelScale();
    return {static_cast<float>(x * scale), static_cast<float>(Screen::Height() - y * scale)};
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    const auto& canvas = *static_cast<const WebCanvas*>(user);
    Input& in = Input::Get();
    in.SetTouchDevice(true);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // The event also lists fingers that are merely resting on the screen; without this test a
        // second touch would press the first finger again.
        if (!t.isChanged) continue;
        const int finger = static_cast<int>(t.identifier);
        const Vec2 at = ToScreen(canvas, t.targetX, t.targetY);
        // Touchend and touchcancel share the last branch, so a gesture the browser breaks off
        // still lifts its finger.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
            in.TouchDown(finger, at);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
            in.TouchMove(finger, at);
        else
            in.TouchUp(finger);
    }
    // Taken: the page neither scrolls nor zooms, and no mouse events are made up from the touch.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    const auto& canvas = *static_cast<const WebCanvas*>(user);
    Input& in = Input::Get();
    // The position goes in before the button, so Input already holds the place of the click when
    // the button changes.
    in.SetMousePosition(ToScreen(canvas, event->targetX, event->targetY));
    // A move event reports button 0 as well, so the event type has to be checked too.
    if (event->button == 0 && type == EMSCRIPTEN_EVENT_MOUSEDOWN) in.SetMouseButton(true);
    if (event->button == 0 && type == EMSCRIPTEN_EVENT_MOUSEUP) in.SetMouseButton(false);
    return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void*) {
    // The page's wheel points down where GLFW's points up; one notch is one step either way.
    if (event->deltaY != 0) Input::Get().AddScroll(event->deltaY < 0 ? 1.0f : -1.0f);
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    Input& in = Input::Get();
    for (const auto& [name, key] : kKeys) {
        if (std::strcmp(event->key, name) != 0) continue;
        // Auto-repeat does not touch the key's state, but the text below accepts it: holding a
        // letter keeps typing.
        if (!event->repeat) in.SetKey(key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    }
    // A printable key (one character, perhaps several bytes of UTF-8) is typed text as well.
    const bool printable = event->key[0] != '\0' && std::strlen(event->key) <= 4 &&
                           (static_cast<unsigned char>(event->key[0]) >= 0x80 || event->key[1] == '\0');
    // Named keys such as "Tab" fail the printable test because an ASCII first byte is followed by
    // more. Ctrl and Meta are ruled out so that shortcuts do not type letters.
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && printable && !event->ctrlKey && !event->metaKey)
        in.AddText(event->key);
    // Not taken, unlike touch and mouse: the browser's own keys and shortcuts keep working.
    return EM_FALSE;
}

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::Open(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.antialias = PixelRatio() < kSmoothWithoutMultisampling ? EM_TRUE : EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        error = "this browser offers no WebGL2";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    if (!GlApi::Load(nullptr, error)) return nullptr;
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(static_cast<int>(context)));
    canvas->FollowPage();
    canvas->ListenForInput();
    return canvas;
}

// The callbacks hold a raw pointer to this object, so they must go before it does. The call
// removes every handler registered through Emscripten's HTML5 API, not just those of this canvas.
WebCanvas::~WebCanvas() {
    emscripten_html5_remove_all_event_listeners();
    emscripten_webgl_destroy_context(m_context);
}

void WebCanvas::ListenForInput() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &OnMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, &OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, &OnMouse);
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, &OnWheel);
    // Keys are taken from the window, because a canvas without focus gets no key events.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKey);
}

void WebCanvas::FollowPage() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    if (cssWidth <= 0 || cssHeight <= 0) return;
    const double scale = std::min({PixelRatio(), kMaxCanvasSide / cssWidth, kMaxCanvasSide / cssHeight});
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * scale)));
    m_scale = width / cssWidth;
    int current = 0, currentHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &current, &currentHeight);
    if (current != width || currentHeight != height)
        emscripten_set_canvas_element_size(kCanvas, width, height);
    Screen::SetSize(width, height);
    Screen::SetPixelsPerPoint(static_cast<float>(m_scale));
}

double WebCanvas::Time() const {
    return emscripten_get_now() / 1000.0;
}

}  // namespace eng
