#pragma once
// Runs the game in a window: real-time frames paced by the display, the GL renderer, OpenAL sound
// (the null device when there is no sound card) and, with --script, the scripted player. The window
// opens at the size it had when the game last quit.

#include <atomic>
#include <filesystem>

#include "src/core/LaunchOptions.h"
#include "src/online/BackendSettings.h"

namespace Caramora {

class WindowRunner {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    // The longest frame the game is handed, so a stall (a dragged window) is not one huge step.
    static constexpr double kMaxFrameSeconds = 1.0 / 3.0;

    WindowRunner(LaunchOptions options, BackendSettings backend)
        : m_options(std::move(options)), m_backend(std::move(backend)) {}
    // Returns the exit code; -1 when no window could be opened (the caller may run headless).
    int Run(const std::atomic<bool>& interrupted);
    // The size the window had when the game last quit, 1280x720 on a first run.
    static WindowSize RememberedSize(const std::filesystem::path& dataDir);

private:
    LaunchOptions m_options;
    BackendSettings m_backend;
};

}  // namespace Caramora
