#pragma once
// Runs the game without a window: a fixed stretch of game time or a script of player actions as
// fast as the CPU allows (the wall clock follows game time), or in real time until interrupted.
// The window's runner shares its script loading and its way of finishing a run.

#include <atomic>
#include <memory>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/script/ScriptPlayer.h"
#include "src/core/LaunchOptions.h"
#include "src/online/BackendSettings.h"

namespace eng {
class NullRenderer;
class Runtime;
}  // namespace eng

namespace Caramora {

class StateReport;

class HeadlessRunner {
public:
    // Seconds of real time between status lines of a real-time run.
    static constexpr double kStatusInterval = 5.0;

    // The longest a simulated frame waits for the answers on their way (each request also has its own
    // time-out); past it, game time goes on without them.
    static constexpr double kAnswerWaitSeconds = 30;
    // The longest single sleep while a backend on real time asks the game to wait.
    static constexpr double kHeldWaitSeconds = 0.25;

    explicit HeadlessRunner(LaunchOptions options, BackendSettings backend = BackendSettings::Offline())
        : m_options(std::move(options)), m_backend(std::move(backend)) {}
    // Returns the process exit code.
    int Run(const std::atomic<bool>& interrupted);

    // The --script of the options, ready to play; absent when there is none, or (with `error` set)
    // when it cannot be read or parsed.
    static std::unique_ptr<eng::ScriptPlayer> LoadScript(const LaunchOptions& options,
                                                         eng::ScriptPlayer::Hooks hooks, std::string& error);
    // Ends a run the same way everywhere: the state is captured, the game quits through its quit
    // path, --state-out is written and a failed script is reported. Returns the exit code.
    static int Finish(eng::Runtime& runtime, StateReport& report, const LaunchOptions& options,
                      const eng::ScriptPlayer* script);

private:
    void RunRealTime(eng::Runtime& runtime, const std::atomic<bool>& interrupted);
    // One frame of simulated time; `renderer` (optional) builds what a window would draw.
    void SimulatedFrame(eng::Runtime& runtime, eng::ManualClock& clock, double step,
                        eng::NullRenderer* renderer);
    // Moves the simulated clock, and a backend that keeps the game's time with it.
    void AdvanceClock(eng::ManualClock& clock, double seconds);
    int RunScript(eng::Runtime& runtime, eng::ScriptPlayer& script, eng::ManualClock& clock,
                  const std::atomic<bool>& interrupted);
    LaunchOptions m_options;
    BackendSettings m_backend;
};

}  // namespace Caramora
