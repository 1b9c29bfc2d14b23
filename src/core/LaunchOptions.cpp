#include "src/core/LaunchOptions.h"

#include <cmath>
#include <functional>
#include <map>

namespace Caramora {
namespace {

bool ParseNumber(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions o;
    using Setter = std::function<bool(const std::string&)>;
    const std::map<std::string, Setter> valued = {
        {"--seconds",
         [&](const std::string& v) {
             double s;
             return ParseNumber(v, s) && s >= 0 && (o.seconds = s, true);
         }},
        {"--fps", [&](const std::string& v) { return ParseNumber(v, o.fps) && o.fps > 0; }},
        {"--data-dir", [&](const std::string& v) { return !v.empty() && (o.dataDir = v, true); }},
        {"--clock-offset-seconds",
         [&](const std::string& v) { return ParseNumber(v, o.clockOffsetSeconds); }},
        {"--state-out", [&](const std::string& v) { return !v.empty() && (o.stateOut = v, true); }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--check-data") {
            o.checkData = true;
        } else if (const auto it = valued.find(arg); it != valued.end()) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            if (!it->second(args[++i])) {
                error = "invalid value for " + arg + ": '" + args[i] + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

std::string LaunchOptions::HelpText() {
    return R"(Usage: caramora [options]

Caramora, an idle sweets-factory tycoon.

Options:
  --headless                  Run without a window, GPU or audio device.
  --seconds S                 With --headless: play S seconds of game time as fast as the CPU
                              allows, then quit through the normal quit path. Without it a
                              headless game runs in real time until interrupted (Ctrl+C).
  --fps F                     Frames per second of game time for --seconds (default 60).
  --data-dir D                Folder for saves, preferences and logs (default
                              $XDG_DATA_HOME/caramora, or ~/.local/share/caramora).
  --clock-offset-seconds X    Shift the wall clock by X seconds (simulates time away).
  --state-out FILE            At exit, write the game's state as JSON: frames, gameSeconds,
                              events (every event name sent, with its count) and startupOrder
                              (the first 10 events, in order).
  --check-data                Load every table as the game would (with the data folder's
                              JsonData/ overrides) and report, table by table, what a designer
                              must fix. Exits 0 only when nothing needs fixing.
  -h, --help                  Show this text.
)";
}

}  // namespace Caramora
