/*
 * Boots the game and drives its frames from a loop, in one of two ways. With a number of seconds
 * set, a manual clock is stepped as fast as the machine allows; otherwise frames follow real time
 * until interrupted. Both ways end by capturing the report, quitting the runtime and, if a path
 * was given, writing the state, where a failure makes the result 1.
 */
#include "src/core/HeadlessRunner.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/core/Game.h"
#include "src/core/StateReport.h"

namespace Caramora {
namespace {

bool WriteState(const std::filesystem::path& path, const nlohmann::json& state) {
    std::ofstream out(path);
    out << state.dump(2) << '\n';
    // One test covers both a file that did not open and a write that failed.
    return static_cast<bool>(out);
}

}  // namespace

int HeadlessRunner::Run(const std::atomic<bool>& interrupted) {
    eng::RuntimeOptions options;
    options.dataDir = m_options.dataDir;
    eng::ManualClock* simulated = nullptr;
    if (m_options.seconds) {
        auto clock =
            std::make_unique<eng::ManualClock>(eng::ManualClock::StartingNow(m_options.clockOffsetSeconds));
        // Ownership moves to the options on the next line; this pointer still steps the clock and
        // also marks simulated mode below.
        simulated = clock.get();
        options.clock = std::move(clock);
    } else {
        options.clock = std::make_unique<eng::SystemClock>(m_options.clockOffsetSeconds);
    }
    eng::Runtime runtime(std::move(options));
    StateReport report;
    Game::Boot(runtime);

    const double step = 1.0 / m_options.fps;
    if (simulated) {
        // Rounding keeps a frame that truncation would drop: 0.29 s at 100 fps multiplies to just
        // under 29.
        const long long frames = std::llround(*m_options.seconds * m_options.fps);
        for (long long i = 0; i < frames && !interrupted; ++i) {
            // The clock moves before the tick, so the frame sees the time it is meant to reach.
            simulated->Advance(step);
            runtime.Tick(step);
        }
    } else {
        using clock = std::chrono::steady_clock;
        auto last = clock::now();
        auto nextStatus = last + std::chrono::duration<double>(kStatusInterval);
        while (!interrupted) {
            // Waiting from the last frame's start absorbs the time spent in Tick: at 50 fps, 5 ms
            // of work leaves about 15 ms of sleep.
            std::this_thread::sleep_until(last + std::chrono::duration<double>(step));
            const auto now = clock::now();
            // A stalled machine must not hand the game one huge frame.
            runtime.Tick(std::min(std::chrono::duration<double>(now - last).count(), 1.0 / 3.0));
            last = now;
            if (now >= nextStatus) {
                fmt::print("caramora: {:.0f} s played, {} frames\n", runtime.GameTime(),
                           runtime.FrameCount());
                // Output sent to a pipe or file is buffered, so without this the status would
                // appear late.
                std::fflush(stdout);
                nextStatus = now + std::chrono::duration<double>(kStatusInterval);
            }
        }
    }

    // Must come before Quit, while the game is still running.
    report.CaptureProviders();
    runtime.Quit();
    if (!m_options.stateOut.empty() &&
        !WriteState(m_options.stateOut, report.ToJson(runtime.FrameCount(), runtime.GameTime()))) {
        eng::Log::Error("Cannot write the state file " + m_options.stateOut.string());
        return 1;
    }
    return 0;
}

}  // namespace Caramora
