#include "engine/script/ScriptPlayer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSizes.h"

namespace eng {
namespace {

using Kind = ScriptCommand::Kind;

constexpr double kDefaultGestureSeconds = 0.3;

// The first object down `path` (from `start` on) below any of `objects` of that name: where siblings
// share a name (the cars on a road), each is tried in turn, so "Road/car/Sparkles" finds the car
// that has sparkles.
Object* FindBelow(const std::vector<std::unique_ptr<Object>>& objects, const std::string& path,
                  std::size_t start) {
    const std::size_t slash = path.find('/', start);
    const std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    for (const auto& o : objects) {
        if (o->Name() != part || o->IsDestroyed()) continue;
        if (slash == std::string::npos) return o.get();
        if (Object* found = FindBelow(o->Children(), path, slash + 1)) return found;
    }
    return nullptr;
}

// The object at a path from a root object of any loaded scene, shown or not.
Object* FindAnywhere(Runtime& runtime, const std::string& path) {
    for (Scene* scene : runtime.Scenes().LoadedScenes())
        if (Object* o = FindBelow(scene->Roots(), path, 0)) return o;
    return nullptr;
}

// The middle of what an object draws (itself and its children), or its own position without meshes.
Vec3 DrawnCentre(const Object& object) {
    // Averages the positions of active renderers with equal weight, not their extents: meshes at x
    // = 0 and x = 4 give 2. A parent without a mesh does not pull the average.
    Vec3 sum{};
    int count = 0;
    std::vector<const Object*> stack{&object};
    while (!stack.empty()) {
        const Object* o = stack.back();
        stack.pop_back();
        if (const auto* r = o->GetComponent<MeshRenderer>(); r && r->IsActiveAndEnabled()) {
            sum = sum + o->transform().Position();
            ++count;
        }
        for (const auto& child : o->Children()) stack.push_back(child.get());
    }
    return count > 0 ? sum * (1.0f / static_cast<float>(count)) : object.transform().Position();
}

}  // namespace

bool ScriptPlayer::WorldPoint(Runtime& runtime, const std::string& path, Vec2& at, std::string& refusal) {
    const Object* target = FindAnywhere(runtime, path);
    const Camera* camera = Camera::Main();
    if (!target)
        refusal = "no object there";
    else if (!target->ActiveInHierarchy())
        refusal = "it is hidden";
    else if (!camera)
        refusal = "there is no camera";
    // An empty refusal means no problem so far, so callers must pass in an empty string.
    if (!refusal.empty()) return false;
    const Vec3 screen = camera->WorldToScreenPoint(DrawnCentre(*target));
    // A point on the edge counts as inside; z must be above 0 whatever x and y are.
    const bool inside = screen.z > 0 && screen.x >= 0 && screen.y >= 0 &&
                        screen.x <= static_cast<float>(Screen::Width()) &&
                        screen.y <= static_cast<float>(Screen::Height());
    if (!inside) {
        refusal = "it is off screen";
        return false;
    }
    at = {screen.x, screen.y};
    return true;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, Hooks hooks)
    : m_commands(std::move(commands)), m_hooks(std::move(hooks)) {}

// Scripts count y down from the top, input counts up from the bottom: at height 720, y = 20
// becomes 700.
Vec2 ScriptPlayer::Point(double x, double y) {
    return {static_cast<float>(x), static_cast<float>(Screen::Height() - y)};
}

void ScriptPlayer::BeforeFrame(Runtime& runtime, double dt) {
    while (!Finished()) {
        if (m_next >= m_commands.size()) {
            m_done = true;
            return;
        }
        const ScriptCommand& cmd = m_commands[m_next];
        const bool over = Run(cmd, runtime, dt);
        if (!over) {
            ++m_phase;
            return;
        }
        ++m_next;
        m_elapsed = 0;
        m_phase = 0;
    }
}

// Returns true so that callers can end with it; BeforeFrame then stops because Finished() holds.
bool ScriptPlayer::Fail(const ScriptCommand& cmd, const std::string& message) {
    m_failed = true;
    m_error = "line " + std::to_string(cmd.line) + ": " + message;
    return true;
}

// Spreads a gesture over the frames of `seconds`: `at` gets the share done (0 in the first frame,
// 1 in the last), the fingers lift in that last frame, and the gesture is over one frame later so
// the next one starts with no finger down.
bool ScriptPlayer::Gesture(double seconds, double dt, std::vector<int> fingers,
                           const std::function<void(float)>& at) {
    // Comes first because the fingers are already up and must not move again. The flag is cleared
    // here since BeforeFrame resets only m_phase and m_elapsed.
    if (m_lifted) {
        m_lifted = false;
        return true;
    }
    const float share = seconds <= 0 ? 1.0f : static_cast<float>(std::min(1.0, m_elapsed / seconds));
    at(m_phase == 0 ? 0.0f : share);
    // Time starts counting after the touch-down frame. For 0.2 s at 0.1 s a frame the shares are
    // 0, 0, 0.5 and 1, and the fifth call ends the gesture. Even 0 seconds puts touch-down and
    // lift in separate frames.
    if (m_phase == 0) return false;
    m_elapsed += dt;
    if (share >= 1.0f) {
        for (int finger : fingers) Input::Get().TouchUp(finger);
        m_lifted = true;
    }
    return false;
}

bool ScriptPlayer::Run(const ScriptCommand& cmd, Runtime& runtime, double dt) {
    Input& in = Input::Get();
    const auto& n = cmd.numbers;
    switch (cmd.kind) {
        case Kind::Wait:
            if (m_elapsed >= n[0]) return true;
            m_elapsed += dt;
            return false;
        case Kind::WaitFor: {
            if (const Object* o = FindAnywhere(runtime, cmd.path); o && o->ActiveInHierarchy()) return true;
            const double limit = n.empty() ? kWaitForSeconds : n[0];
            if (m_elapsed >= limit)
                return Fail(cmd, "wait-for: '" + cmd.path + "' was not shown within " +
                                     fmt::format("{:g}", limit) + " s");
            m_elapsed += dt;
            return false;
        }
        case Kind::Press:
        case Kind::PressIfShown:
        case Kind::PressIfUsable:
            return Press(cmd, runtime);
        case Kind::Tap:
            // The finger comes down in one frame and lifts in the next.
            if (m_phase == 0) in.TouchDown(0, Point(n[0], n[1]));
            if (m_phase == 1) in.TouchUp(0);
            return m_phase >= 2;
        case Kind::TapWorld:
        case Kind::TapWorldIfShown:
            return TapWorld(cmd, runtime, dt);
        case Kind::Drag: {
            const Vec2 from = Point(n[0], n[1]), to = Point(n[2], n[3]);
            if (m_phase == 0) in.TouchDown(0, from);
            return Gesture(n.size() > 4 ? n[4] : kDefaultGestureSeconds, dt, {0},
                           [&](float t) { in.TouchMove(0, from + (to - from) * t); });
        }
        case Kind::Pinch: {
            const Vec2 centre = Point(n[0], n[1]);
            const auto half = [&](float t) {
                return Vec2{static_cast<float>(n[2] + (n[3] - n[2]) * t) * 0.5f, 0};
            };
            if (m_phase == 0) {
                in.TouchDown(0, centre - half(0));
                in.TouchDown(1, centre + half(0));
            }
            return Gesture(n.size() > 4 ? n[4] : kDefaultGestureSeconds, dt, {0, 1}, [&](float t) {
                in.TouchMove(0, centre - half(t));
                in.TouchMove(1, centre + half(t));
            });
        }
        case Kind::Key:
            in.SetKey(cmd.key, m_phase == 0);
            return m_phase > 0;
        case Kind::Type:
            // To whatever field has the focus, as the keyboard would.
            in.AddText(cmd.text);
            return true;
        case Kind::Pause:
            runtime.Pause(true);
            return true;
        case Kind::Resume:
            runtime.Pause(false);
            return true;
        case Kind::AdvanceClock:
            if (m_hooks.advanceClock) m_hooks.advanceClock(n[0]);
            return true;
        case Kind::Screenshot: {
            std::string error = "screenshots need a window (this run is headless)";
            if (!m_hooks.screenshot || !m_hooks.screenshot(cmd.path, error))
                return Fail(cmd, "screenshot: " + error);
            return true;
        }
        case Kind::ExpectText:
            return ExpectText(cmd, runtime);
        case Kind::CheckSizes:
            return CheckSizes(cmd, runtime);
        case Kind::ExpectWidth:
            return ExpectWidth(cmd, runtime);
        case Kind::CheckTextFits:
            return CheckTextFits(cmd, runtime);
        case Kind::ExpectLines:
            return ExpectLines(cmd, runtime);
        case Kind::ExpectApart:
            return ExpectApart(cmd, runtime);
        case Kind::WaitState:
            return WaitState(cmd, dt);
        case Kind::TapProduction:
            if (!m_hooks.tapProduction ||
                !m_hooks.tapProduction(static_cast<int>(n[0]), n.size() > 1 ? n[1] : 0))
                return Fail(cmd, "tap-production: there is no production control to press");
            return true;
        case Kind::Quit:
            m_quit = true;
            m_done = true;
            return true;
    }
    return true;
}

bool ScriptPlayer::Press(const ScriptCommand& cmd, Runtime& runtime) {
    Object* target = FindAnywhere(runtime, cmd.path);
    const bool lenient =
        cmd.kind == ScriptCommand::Kind::PressIfShown || cmd.kind == ScriptCommand::Kind::PressIfUsable;
    if (lenient && (!target || !target->ActiveInHierarchy())) return true;
    if (!target) return Fail(cmd, "press: no object at '" + cmd.path + "'");
    ui::EventSystem* events = ui::EventSystem::Current();
    if (!events) return Fail(cmd, "press: no event system is running");
    // Scroll views around the widget bring it into sight first, innermost first.
    for (Object* o = target->Parent(); o; o = o->Parent())
        if (auto* scroll = o->GetComponent<ui::ScrollRect>()) scroll->ScrollIntoView(*target);
    std::string refusal;
    if (!events->Press(*target, refusal))
        return cmd.kind == ScriptCommand::Kind::PressIfUsable ||
               Fail(cmd, "press: " + cmd.path + ": " + refusal);
    return true;
}

bool ScriptPlayer::ExpectText(const ScriptCommand& cmd, Runtime& runtime) {
    Object* target = FindAnywhere(runtime, cmd.path);
    if (cmd.kind == ScriptCommand::Kind::PressIfShown && (!target || !target->ActiveInHierarchy()))
        return true;
    if (!target) return Fail(cmd, "expect-text: no object at '" + cmd.path + "'");
    std::string shown;
    if (const auto* text = target->GetComponent<ui::Text>())
        shown = text->text;
    else if (const auto* field = target->GetComponent<ui::InputField>())
        shown = field->GetText();
    else
        return Fail(cmd, "expect-text: '" + cmd.path + "' has no text");
    if (!target->ActiveInHierarchy()) return Fail(cmd, "expect-text: '" + cmd.path + "' is not shown");
    // The whole text must match exactly, case and spaces included.
    if (shown != cmd.text)
        return Fail(cmd,
                    "expect-text: '" + cmd.path + "' shows \"" + shown + "\", expected \"" + cmd.text + "\"");
    return true;
}

bool ScriptPlayer::CheckSizes(const ScriptCommand& cmd, Runtime& runtime) {
    const auto report =
        ui::UiSizes::Below(runtime, static_cast<float>(cmd.numbers[0]), static_cast<float>(cmd.numbers[1]));
    std::string found;
    const auto list = [&found](const char* what, const std::vector<ui::UiSizes::Finding>& findings) {
        for (const auto& f : findings)
            found += fmt::format("\n  {} {} at {:.1f} points", what, f.path, f.points);
    };
    list("text", report.smallText);
    list("control", report.smallControls);
    if (found.empty()) return true;
    return Fail(cmd, fmt::format("check-sizes: under {:g} points (text) or {:g} points (controls):{}",
                                 cmd.numbers[0], cmd.numbers[1], found));
}

bool ScriptPlayer::ExpectWidth(const ScriptCommand& cmd, Runtime& runtime) {
    Object* target = FindAnywhere(runtime, cmd.path);
    if (!target || !target->ActiveInHierarchy())
        return Fail(cmd, "expect-width: '" + cmd.path + "' is not shown");
    const auto* rect = target->GetComponent<ui::RectTransform>();
    if (!rect) return Fail(cmd, "expect-width: '" + cmd.path + "' has no rectangle");
    const float fraction = rect->ScreenRect().width / static_cast<float>(Screen::Width());
    if (fraction + 1e-4f >= cmd.numbers[0]) return true;
    return Fail(cmd, fmt::format("expect-width: '{}' spans {:.0f} % of the screen's width, expected {:.0f} %",
                                 cmd.path, fraction * 100, cmd.numbers[0] * 100));
}

UiFit& ScriptPlayer::Fit(Runtime& runtime) {
    if (!m_fit) m_fit.emplace(runtime.GetResources().ContentRoot());
    return *m_fit;
}

bool ScriptPlayer::CheckTextFits(const ScriptCommand& cmd, Runtime& runtime) {
    std::string error;
    const auto cut = Fit(runtime).CutText(runtime, error);
    if (!cut) return Fail(cmd, "check-text-fits: " + error);
    std::string found;
    for (const std::string& line : *cut) found += "\n  " + line;
    return found.empty() || Fail(cmd, "check-text-fits: text that does not fit:" + found);
}

bool ScriptPlayer::ExpectLines(const ScriptCommand& cmd, Runtime& runtime) {
    Object* target = FindAnywhere(runtime, cmd.path);
    if (!target || !target->ActiveInHierarchy())
        return Fail(cmd, "expect-lines: '" + cmd.path + "' is not shown");
    std::string error;
    const auto lines = Fit(runtime).Lines(runtime, *target, error);
    if (!lines) return Fail(cmd, "expect-lines: '" + cmd.path + "': " + error);
    if (*lines == static_cast<int>(cmd.numbers[0])) return true;
    return Fail(cmd, fmt::format("expect-lines: '{}' is drawn on {} lines, expected {:g}", cmd.path, *lines,
                                 cmd.numbers[0]));
}

bool ScriptPlayer::ExpectApart(const ScriptCommand& cmd, Runtime& runtime) {
    std::vector<const Object*> pieces;
    for (const std::string& path : cmd.paths) {
        const bool children = path.size() > 2 && path.compare(path.size() - 2, 2, "/*") == 0;
        const Object* named = FindAnywhere(runtime, children ? path.substr(0, path.size() - 2) : path);
        if (!named) return Fail(cmd, "expect-apart: no object at '" + path + "'");
        if (!children) {
            pieces.push_back(named);
            continue;
        }
        for (const auto& child : named->Children())
            if (child->ActiveInHierarchy()) pieces.push_back(child.get());
    }
    const float gap = static_cast<float>(cmd.numbers[0]) * Screen::PixelsPerPoint();
    std::string found;
    for (const std::string& line : UiFit::Crowded(runtime, pieces, gap)) found += "\n  " + line;
    return found.empty() ||
           Fail(cmd, fmt::format("expect-apart: pieces closer than {:g} points or off the screen:{}",
                                 cmd.numbers[0], found));
}

// Where the camera shows the object: down in one frame, up in the next. With a time, it waits for the
// object to show on screen with no part of the interface over it (a worker walking under a bar).
bool ScriptPlayer::TapWorld(const ScriptCommand& cmd, Runtime& runtime, double dt) {
    Input& in = Input::Get();
    if (m_downAtPhase < 0) {
        Vec2 at;
        std::string refusal;
        const bool waits = !cmd.numbers.empty();
        // Covered by the interface counts as not shown for the lenient tap.
        const bool clearNeeded = waits || cmd.kind == Kind::TapWorldIfShown;
        if (WorldPoint(runtime, cmd.path, at, refusal) && (!clearNeeded || Clear(at, refusal))) {
            in.TouchDown(0, at);
            m_downAtPhase = m_phase;
            return false;
        }
        if (cmd.kind == Kind::TapWorldIfShown) return true;
        if (m_elapsed >= (waits ? cmd.numbers[0] : 0))
            return Fail(cmd, "tap-world: " + cmd.path + ": " + refusal);
        m_elapsed += dt;
        return false;
    }
    if (m_phase == m_downAtPhase + 1) in.TouchUp(0);
    if (m_phase < m_downAtPhase + 2) return false;
    m_downAtPhase = -1;
    return true;
}

bool ScriptPlayer::Clear(Vec2 at, std::string& refusal) {
    const ui::EventSystem* events = ui::EventSystem::Current();
    const ui::Graphic* over = events ? events->RaycastTop(at) : nullptr;
    if (over) refusal = "it is under '" + over->gameObject().Name() + "'";
    return !over;
}

bool ScriptPlayer::WaitState(const ScriptCommand& cmd, double dt) {
    const auto value = m_hooks.stateValue ? m_hooks.stateValue(cmd.path) : std::nullopt;
    if (value && *value == cmd.text) return true;
    if (m_elapsed >= cmd.numbers[0])
        return Fail(cmd, "wait-state: '" + cmd.path + "' reads \"" + value.value_or("(nothing)") +
                             "\", expected \"" + cmd.text + "\" within " +
                             fmt::format("{:g}", cmd.numbers[0]) + " s");
    m_elapsed += dt;
    return false;
}

}  // namespace eng
