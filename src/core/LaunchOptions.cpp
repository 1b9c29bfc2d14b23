#include "src/core/LaunchOptions.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace Caramora {
namespace {

// Accepts text only when std::stod consumes all of it and the result is finite: "2.5" passes,
// while "60fps", "inf" and "nan" fail. Empty or out-of-range text makes std::stod throw, which
// counts as a plain refusal. out may already be overwritten when the answer is false, so callers
// must not use it then.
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

std::optional<WindowSize> WindowSize::Parse(const std::string& text) {
    // Splits at the first x only: a second one, as in "720x1280x2", lands in the height's text and
    // fails the digit test.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    const auto side = [](const std::string& digits) -> std::optional<int> {
        // Five digits at most keep std::stoi within the range of int, and the digit test also
        // turns away signs and spaces. "00720" still passes as 720.
        if (digits.empty() || digits.size() > 5 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const int v = std::stoi(digits);
        if (v < kMin || v > kMax) return std::nullopt;
        return v;
    };
    const auto w = side(text.substr(0, x)), h = side(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return WindowSize{*w, *h};
}

std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions o;
    if (const char* ca = std::getenv("CARAMORA_BACKEND_CA"); ca && *ca) o.backendCa = ca;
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
        {"--backend", [&](const std::string& v) { return !v.empty() && (o.backend = v, true); }},
        {"--backend-ca", [&](const std::string& v) { return !v.empty() && (o.backendCa = v, true); }},
        {"--state-out", [&](const std::string& v) { return !v.empty() && (o.stateOut = v, true); }},
        {"--script", [&](const std::string& v) { return !v.empty() && (o.script = v, true); }},
        {"--window", [&](const std::string& v) { return (o.window = WindowSize::Parse(v)).has_value(); }},
        {"--pixel-ratio",
         [&](const std::string& v) {
             return ParseNumber(v, o.pixelRatio) && o.pixelRatio >= kMinPixelRatio &&
                    o.pixelRatio <= kMaxPixelRatio;
         }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--check-data") {
            o.checkData = true;
        } else if (arg == "--offline") {
            o.offline = true;
        } else if (arg == "--skip-tutorial") {
            o.skipTutorial = true;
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

// The raw string is returned as it stands, line breaks and indentation included. Its figures are
// typed by hand, so a change to the fps default in LaunchOptions or to kMin and kMax in WindowSize
// has to be repeated here, as does a new option in Parse.
std::string LaunchOptions::HelpText() {
    return R"(Usage: caramora [options]

Caramora, an idle sweets-factory tycoon.

Without --headless the game opens a window (drag or the arrow/WASD keys move the view, the
wheel zooms, escape is the back key); when no display can be opened it says so and runs
headless. The window can be resized and opens at the size it had last time, 1280x720 on a
first run, shrunk to fit the screen.

Options:
  --headless                  Run without a window, GPU or audio device.
  --seconds S                 With --headless: play S seconds of game time as fast as the CPU
                              allows, then quit through the normal quit path. Without it a
                              headless game runs in real time until interrupted (Ctrl+C).
  --fps F                     Frames per second of game time for --seconds (default 60).
  --data-dir D                Folder for saves, preferences and logs (default
                              $XDG_DATA_HOME/caramora, or ~/.local/share/caramora).
  --window WxH                Open the window at W by H pixels (160 to 8192 each), for example
                              720x1280 for a phone held upright. A headless run lays its
                              interface out on a screen of that size (default 1280x720).
  --pixel-ratio R             Lay the interface out for R screen pixels to a point (0.5 to 4,
                              default 1), as a phone's browser does: --window 780x1688
                              --pixel-ratio 2 is a 390x844 phone at twice the detail.
  --clock-offset-seconds X    Shift the wall clock by X seconds (simulates time away).
  --state-out FILE            At exit, write the game's state as JSON: frames, gameSeconds,
                              events (every event name sent, with its count), startupOrder
                              (the first 10 events, in order) and the play state (wallet,
                              contract, sweet path, levels owned, vehicles on hire,
                              loadedFactory, openMenus, statistics).
  --script FILE               Play the player actions in FILE, then quit (window or headless;
                              headless scripts run in game time as fast as the CPU allows).
                              One command per line, '#' lines are comments; points are pixels
                              from the window's top-left corner:
                                wait S                  let S seconds pass
                                wait-for PATH [S]       wait until PATH is shown (at most S, 30)
                                press PATH              press the widget at that object path
                                                        (fails if hidden, unusable or covered;
                                                        a scroll view scrolls it into sight)
                                press-if-shown PATH     the same, skipped when it is not shown
                                press-if-usable PATH    the same, skipped also when it cannot be
                                                        pressed now (unusable or covered)
                                tap X Y                 touch and lift one finger
                                drag X1 Y1 X2 Y2 [S]    drag one finger over S seconds (0.3)
                                pinch X Y FROM TO [S]   two fingers FROM to TO pixels apart
                                key NAME                escape, enter, backspace, left, right,
                                                        up, down, a, d, s or w
                                pause | resume          pause or resume the application
                                advance-clock S         move the wall clock S seconds ahead
                                screenshot FILE.png     save the window's picture (window only)
                                expect-text PATH TEXT   the label at PATH shows exactly TEXT
                                wait-state S KEY TEXT   wait until the --state-out key KEY reads
                                                        TEXT (at most S seconds)
                                tap-production N [R]    press the production control N times,
                                                        R a second (all at once without R)
                                tap-world PATH          tap the world object at PATH where the
                                                        camera shows it (fails if hidden or off
                                                        screen)
                                tap-world-if-shown PATH the same, skipped when it is not shown
                                                        (or the interface covers it)
                                quit                    quit through the normal quit path
                              A failing command stops the game with exit code 1.
  --backend URL|TITLEID       Use this backend instead of the one started inside the game: the
                              https address of a caramora-server (LAN or hosted), or a PlayFab
                              title id for PlayFab itself. Plain http:// is refused except to
                              this machine (localhost, 127.0.0.1, [::1]).
  --backend-ca FILE           Trust the certificate(s) in FILE (PEM) for --backend instead of the
                              system's authorities, e.g. a caramora-server's own
                              tls/server-cert.pem. The CARAMORA_BACKEND_CA environment variable
                              sets the same.
  --offline                   Play without any backend (no login, no leaderboards).
  --skip-tutorial             Start a new game without the first run's tutorial: every control
                              shows and nothing is locked from the first frame.
  --check-data                Load every table as the game would (with the data folder's
                              JsonData/ overrides) and report, table by table, what a designer
                              must fix. Exits 0 only when nothing needs fixing.
  -h, --help                  Show this text.
)";
}

}  // namespace Caramora
