#pragma once
// Plays an InputScript against the running game, a frame at a time: before each frame the driver
// calls BeforeFrame, which feeds Input and runs commands until one needs frames to pass. Commands
// that fail (a refused press, a text that differs, a screenshot without a window) stop the script
// with a message naming the line.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/InputScript.h"
#include "engine/script/UiFit.h"

namespace eng {

class Runtime;

class ScriptPlayer {
public:
    // How long wait-for waits when the script names no time.
    static constexpr double kWaitForSeconds = 30;

    struct Hooks {
        // Moves the wall clock ahead by the given seconds.
        std::function<void(double)> advanceClock;
        // Writes the last drawn frame; false with a reason when there is no picture.
        std::function<bool(const std::filesystem::path&, std::string&)> screenshot;
        // Presses the game's production control COUNT times at RATE a second; false when it cannot.
        std::function<bool(int, double)> tapProduction;
        // The game's reported state under a key, as text; absent when nothing reports the key.
        std::function<std::optional<std::string>(const std::string&)> stateValue;
    };

    ScriptPlayer(std::vector<ScriptCommand> commands, Hooks hooks);

    // Feeds this frame's input; `dt` is the frame about to run.
    void BeforeFrame(Runtime& runtime, double dt);
    bool Finished() const { return m_done || m_failed; }
    bool Failed() const { return m_failed; }
    bool QuitRequested() const { return m_quit; }
    const std::string& Error() const { return m_error; }

private:
    // Runs the current command; returns true when it is over and the next may run this frame.
    bool Run(const ScriptCommand& cmd, Runtime& runtime, double dt);
    bool Gesture(double seconds, double dt, std::vector<int> fingers, const std::function<void(float)>& at);
    bool Press(const ScriptCommand& cmd, Runtime& runtime);
    // The screen point (pixels from the bottom-left) where the camera shows the object at `path`;
    // false with the reason when it is missing, hidden or off screen.
    static bool WorldPoint(Runtime& runtime, const std::string& path, Vec2& at, std::string& refusal);
    bool ExpectText(const ScriptCommand& cmd, Runtime& runtime);
    bool CheckSizes(const ScriptCommand& cmd, Runtime& runtime);
    bool ExpectWidth(const ScriptCommand& cmd, Runtime& runtime);
    bool CheckTextFits(const ScriptCommand& cmd, Runtime& runtime);
    bool ExpectLines(const ScriptCommand& cmd, Runtime& runtime);
    bool ExpectApart(const ScriptCommand& cmd, Runtime& runtime);
    UiFit& Fit(Runtime& runtime);
    bool WaitState(const ScriptCommand& cmd, double dt);
    bool TapWorld(const ScriptCommand& cmd, Runtime& runtime, double dt);
    // Whether no part of the interface lies over the screen point; if one does, `refusal` names it.
    static bool Clear(Vec2 at, std::string& refusal);
    bool Fail(const ScriptCommand& cmd, const std::string& message);
    static Vec2 Point(double x, double y);

    std::vector<ScriptCommand> m_commands;
    Hooks m_hooks;
    std::size_t m_next = 0;
    double m_elapsed = 0;    // time spent in the current command
    int m_phase = 0;         // frames spent in the current command
    bool m_lifted = false;   // a gesture's fingers came up last frame
    int m_downAtPhase = -1;  // the frame a world tap's finger came down
    bool m_done = false;
    bool m_failed = false;
    bool m_quit = false;
    std::string m_error;
    std::optional<UiFit> m_fit;  // made at its first use, when the content is known
};

}  // namespace eng
