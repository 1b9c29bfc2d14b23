#pragma once
// Runs the game without a window: either a fixed stretch of game time as fast as the CPU allows
// (the wall clock follows game time), or in real time until interrupted.

#include <atomic>

#include "src/core/LaunchOptions.h"

namespace Caramora {

class HeadlessRunner {
public:
    // Seconds of real time between status lines of a real-time run.
    static constexpr double kStatusInterval = 5.0;

    explicit HeadlessRunner(LaunchOptions options) : m_options(std::move(options)) {}
    // Returns the process exit code.
    int Run(const std::atomic<bool>& interrupted);

private:
    LaunchOptions m_options;
};

}  // namespace Caramora
