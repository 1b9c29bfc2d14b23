#include "src/boot/HeadlessRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/NullRenderer.h"
#include "src/boot/Game.h"
#include "src/core/GlobalController.h"
#include "src/core/StateReport.h"
#include "src/interaction/TapController.h"
#include "src/online/BaaSManager.h"
#include "src/tutorial/FTUEManager.h"

namespace Caramora {
namespace {

bool WriteState(const std::filesystem::path& path, const nlohmann::json& state) {
    std::ofstream out(path);
    out << StateReport::Text(state) << '\n';
    // The stream stays failed if the file could not be opened, so this one test covers opening as
    // well as writing.
    return static_cast<bool>(out);
}

}  // namespace

std::unique_ptr<eng::ScriptPlayer> HeadlessRunner::LoadScript(const LaunchOptions& options,
                                                              eng::ScriptPlayer::Hooks hooks,
                                                              std::string& error) {
    if (options.script.empty()) return nullptr;
    std::ifstream in(options.script);
    if (!in) {
        error = "cannot read the script " + options.script.string();
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string problem;
    auto commands = eng::InputScript::Parse(text.str(), problem);
    if (!commands) {
        error = "script " + options.script.string() + ": " + problem;
        return nullptr;
    }
    hooks.stateValue = &StateReport::ValueOf;
    return std::make_unique<eng::ScriptPlayer>(std::move(*commands), std::move(hooks));
}

int HeadlessRunner::Finish(eng::Runtime& runtime, StateReport& report, const LaunchOptions& options,
                           const eng::ScriptPlayer* script) {
    // Captured before Quit, while the providers still belong to a running game; the JSON is built
    // from the report afterwards.
    report.CaptureProviders();
    runtime.Quit();
    int code = 0;
    if (script && script->Failed()) {
        std::cerr << "caramora: script " << options.script.string() << ": " << script->Error() << '\n';
        code = 1;
    }
    // Also written after a failed script, so the state at the point of failure can be examined.
    if (!options.stateOut.empty() &&
        !WriteState(options.stateOut, report.ToJson(runtime.FrameCount(), runtime.GameTime()))) {
        eng::Log::Error("Cannot write the state file " + options.stateOut.string());
        code = 1;
    }
    return code;
}

int HeadlessRunner::RunScript(eng::Runtime& runtime, eng::ScriptPlayer& script, eng::ManualClock& clock,
                              const std::atomic<bool>& interrupted) {
    const double step = 1.0 / m_options.fps;
    const long long limit = m_options.seconds ? std::llround(*m_options.seconds * m_options.fps) : -1;
    eng::NullRenderer renderer;
    for (long long frame = 0; !interrupted && !runtime.QuitRequested(); ++frame) {
        script.BeforeFrame(runtime, step);
        if (script.Finished()) return 0;
        if (frame == limit) {
            std::cerr << "caramora: script " << m_options.script.string() << " still running after "
                      << *m_options.seconds << " s of game time\n";
            return 1;
        }
        SimulatedFrame(runtime, clock, step, &renderer);
    }
    return 0;
}

void HeadlessRunner::SimulatedFrame(eng::Runtime& runtime, eng::ManualClock& clock, double step,
                                    eng::NullRenderer* renderer) {
    AdvanceClock(clock, step);
    runtime.Tick(step);
    if (renderer) renderer->Render(runtime);
    eng::Input::Get().EndFrame();
    // Between frames, with game time standing still: what is on its way comes in, so an answer
    // arrives at the same game time however long the machine took to produce it.
    runtime.Http().Settle(kAnswerWaitSeconds);
    // A backend on real time that asked for a pause gets it in real time, as from a device, while the
    // game stands still. (One that keeps the game's time sees its pause pass in game time.)
    if (m_backend.keepTime) return;
    if (BaaSManager* backend = GlobalController::BaaSManager())
        for (double held = backend->Client().HeldForSeconds(); held > 0;
             held = backend->Client().HeldForSeconds())
            std::this_thread::sleep_for(std::chrono::duration<double>(std::min(held, kHeldWaitSeconds)));
}

void HeadlessRunner::AdvanceClock(eng::ManualClock& clock, double seconds) {
    clock.Advance(seconds);
    if (!m_backend.keepTime) return;
    const std::int64_t ticks = clock.UtcNow().Ticks() - eng::DateTime::kUnixEpochTicks;
    m_backend.keepTime(ticks / (eng::DateTime::kTicksPerSecond / 1000));
}

int HeadlessRunner::Run(const std::atomic<bool>& interrupted) {
    FTUEManager::SkipTutorial(m_options.skipTutorial);
    const WindowSize screen =
        m_options.window.value_or(WindowSize{eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight});
    eng::Screen::SetSize(screen.width, screen.height);
    eng::Screen::SetPixelsPerPoint(static_cast<float>(m_options.pixelRatio));
    eng::RuntimeOptions options;
    options.dataDir = m_options.dataDir;
    options.http = m_backend.MakeHttpClient();
    eng::ManualClock* simulated = nullptr;
    if (m_options.SimulatesTime()) {
        auto clock =
            std::make_unique<eng::ManualClock>(eng::ManualClock::StartingNow(m_options.clockOffsetSeconds));
        simulated = clock.get();
        options.clock = std::move(clock);
    } else {
        options.clock = std::make_unique<eng::SystemClock>(m_options.clockOffsetSeconds);
    }
    std::string error;
    if (simulated) AdvanceClock(*simulated, 0);
    auto script = LoadScript(m_options,
                             {[this, simulated](double s) { AdvanceClock(*simulated, s); },
                              {},
                              &TapController::ScriptTapProduction,
                              {}},
                             error);
    if (!error.empty()) {
        std::cerr << "caramora: " << error << '\n';
        return 2;
    }
    eng::Runtime runtime(std::move(options));
    StateReport report;
    Game::Boot(runtime);

    const double step = 1.0 / m_options.fps;
    int code = 0;
    if (script) {
        code = RunScript(runtime, *script, *simulated, interrupted);
    } else if (simulated) {
        const long long frames = std::llround(*m_options.seconds * m_options.fps);
        // Nothing looks at these frames, and drawing them would cost three times the game itself.
        for (long long i = 0; i < frames && !interrupted && !runtime.QuitRequested(); ++i)
            SimulatedFrame(runtime, *simulated, step, nullptr);
    } else {
        RunRealTime(runtime, interrupted);
    }
    const int finished = Finish(runtime, report, m_options, script.get());
    return code != 0 ? code : finished;
}

void HeadlessRunner::RunRealTime(eng::Runtime& runtime, const std::atomic<bool>& interrupted) {
    using clock = std::chrono::steady_clock;
    const double step = 1.0 / m_options.fps;
    eng::NullRenderer renderer;
    auto last = clock::now();
    auto nextStatus = last + std::chrono::duration<double>(kStatusInterval);
    while (!interrupted && !runtime.QuitRequested()) {
        std::this_thread::sleep_until(last + std::chrono::duration<double>(step));
        const auto now = clock::now();
        // A stalled machine must not hand the game one huge frame.
        runtime.Tick(std::min(std::chrono::duration<double>(now - last).count(), 1.0 / 3.0));
        renderer.Render(runtime);
        eng::Input::Get().EndFrame();
        last = now;
        if (now >= nextStatus) {
            fmt::print("caramora: {:.0f} s played, {} frames\n", runtime.GameTime(), runtime.FrameCount());
            std::fflush(stdout);
            nextStatus = now + std::chrono::duration<double>(kStatusInterval);
        }
    }
}

}  // namespace Caramora
