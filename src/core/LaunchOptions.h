#pragma once
// The game's command line.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Caramora {

struct WindowSize {
    int width = 0;
    int height = 0;
    static constexpr int kMin = 160;
    static constexpr int kMax = 8192;
    // "WxH", each side within kMin..kMax.
    static std::optional<WindowSize> Parse(const std::string& text);
};

struct LaunchOptions {
    bool help = false;
    bool headless = false;
    bool checkData = false;
    bool offline = false;
    bool skipTutorial = false;
    // --backend: our own server's https address, or a PlayFab title id; empty: the embedded server.
    std::string backend;
    // --backend-ca (or $CARAMORA_BACKEND_CA): the certificate file trusted for --backend; empty: the
    // system's.
    std::filesystem::path backendCa;
    std::optional<double> seconds;
    double fps = 60;
    std::filesystem::path dataDir;
    double clockOffsetSeconds = 0;
    std::filesystem::path stateOut;
    std::filesystem::path script;
    // --window: the window's size, and the screen a headless run lays the interface out on.
    std::optional<WindowSize> window;
    // --pixel-ratio: screen pixels to a point, as a phone's browser has them (2 or 3).
    double pixelRatio = 1;
    static constexpr double kMinPixelRatio = 0.5;
    static constexpr double kMaxPixelRatio = 4;

    // A headless run of --seconds or a --script plays on a clock of its own, as fast as the machine
    // allows; otherwise the game runs in real time.
    bool SimulatesTime() const { return seconds || !script.empty(); }

    // Absent, with `error` set, when the arguments do not parse.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string HelpText();
};

}  // namespace Caramora
