#include "engine/platform/InputScript.h"

#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <string_view>

namespace eng {
namespace {

using Kind = ScriptCommand::Kind;

// One row of the command table. The number limits matter just for kinds that reach the number loop
// in ReadArguments; kinds that return from its switch, such as press or key, leave them at 0.
struct Syntax {
    Kind kind;
    int minNumbers;
    int maxNumbers;
    const char* usage;
};

const std::map<std::string, Syntax>& Commands() {
    static const std::map<std::string, Syntax> kCommands{
        {"wait", {Kind::Wait, 1, 1, "wait SECONDS"}},
        {"wait-for", {Kind::WaitFor, 0, 1, "wait-for PATH [SECONDS]"}},
        {"press", {Kind::Press, 0, 0, "press PATH"}},
        {"press-if-shown", {Kind::PressIfShown, 0, 0, "press-if-shown PATH"}},
        {"press-if-usable", {Kind::PressIfUsable, 0, 0, "press-if-usable PATH"}},
        {"tap", {Kind::Tap, 2, 2, "tap X Y"}},
        {"drag", {Kind::Drag, 4, 5, "drag X1 Y1 X2 Y2 [SECONDS]"}},
        {"pinch", {Kind::Pinch, 4, 5, "pinch X Y FROM TO [SECONDS]"}},
        {"key", {Kind::Key, 0, 0, "key NAME"}},
        {"type", {Kind::Type, 0, 0, "type TEXT"}},
        {"pause", {Kind::Pause, 0, 0, "pause"}},
        {"resume", {Kind::Resume, 0, 0, "resume"}},
        {"advance-clock", {Kind::AdvanceClock, 1, 1, "advance-clock SECONDS"}},
        {"screenshot", {Kind::Screenshot, 0, 0, "screenshot FILE.png"}},
        {"expect-text", {Kind::ExpectText, 0, 0, "expect-text PATH TEXT"}},
        {"check-sizes", {Kind::CheckSizes, 2, 2, "check-sizes TEXT-POINTS CONTROL-POINTS"}},
        {"expect-width", {Kind::ExpectWidth, 1, 1, "expect-width PATH FRACTION"}},
        {"check-text-fits", {Kind::CheckTextFits, 0, 0, "check-text-fits"}},
        {"expect-lines", {Kind::ExpectLines, 1, 1, "expect-lines PATH LINES"}},
        {"expect-apart", {Kind::ExpectApart, 1, 1, "expect-apart GAP-POINTS PATH..."}},
        {"wait-state", {Kind::WaitState, 1, 1, "wait-state SECONDS KEY TEXT"}},
        {"tap-production", {Kind::TapProduction, 1, 2, "tap-production COUNT [PER-SECOND]"}},
        {"tap-world", {Kind::TapWorld, 0, 1, "tap-world PATH [SECONDS]"}},
        {"tap-world-if-shown", {Kind::TapWorldIfShown, 0, 0, "tap-world-if-shown PATH"}},
        {"quit", {Kind::Quit, 0, 0, "quit"}},
    };
    return kCommands;
}

// Succeeds only when the whole word is one finite number: "0.5" passes, "3s" fails because stod
// uses one of its two characters, and "inf" fails the finite test. stod throws on a word that is
// no number or out of range, which becomes false too.
bool ToNumber(const std::string& word, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(word, &used);
        return used == word.size() && std::isfinite(out);
    } catch (const std::exception&) {
        return false;
    }
}

// The carriage return is cut as well, so a script with Windows line ends parses the same.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Fills the command's arguments from the rest of the line; returns an error text or empty.
std::string ReadArguments(const Syntax& syntax, const std::string& rest, ScriptCommand& cmd) {
    std::istringstream words(rest);
    switch (syntax.kind) {
        case Kind::Press:
        case Kind::PressIfShown:
        case Kind::PressIfUsable:
        case Kind::Screenshot:
        case Kind::TapWorldIfShown:
            cmd.path = rest;
            return rest.empty() || rest.find(' ') != std::string::npos ? "expected one argument" : "";
        case Kind::ExpectText: {
            words >> cmd.path;
            std::getline(words, cmd.text);
            cmd.text = Trim(cmd.text);
            return cmd.path.empty() ? "expected a path and a text" : "";
        }
        case Kind::WaitState: {
            std::string seconds;
            double value = 0;
            words >> seconds >> cmd.path;
            std::getline(words, cmd.text);
            cmd.text = Trim(cmd.text);
            if (!ToNumber(seconds, value) || value < 0) return "expected seconds, a key and a text";
            cmd.numbers.push_back(value);
            return cmd.path.empty() ? "expected seconds, a key and a text" : "";
        }
        case Kind::ExpectApart: {
            std::string gap, path;
            words >> gap;
            while (words >> path) cmd.paths.push_back(path);
            if (cmd.paths.empty()) return "expected a gap and one or more paths";
            words.clear();
            words.str(gap);
            break;
        }
        case Kind::WaitFor:
        case Kind::ExpectWidth:
        case Kind::ExpectLines:
        case Kind::TapWorld:
            // The path, then the numbers below.
            if (!(words >> cmd.path)) return "expected a path";
            break;
        case Kind::Type:
            cmd.text = rest;
            return rest.empty() ? "expected a text" : "";
        case Kind::Key: {
            const auto key = InputScript::KeyByName(rest);
            if (!key) return "unknown key '" + rest + "'";
            cmd.key = *key;
            return "";
        }
        default:
            break;
    }
    std::string word;
    while (words >> word) {
        double value = 0;
        if (!ToNumber(word, value)) return "'" + word + "' is not a number";
        cmd.numbers.push_back(value);
    }
    const int n = static_cast<int>(cmd.numbers.size());
    if (n < syntax.minNumbers || n > syntax.maxNumbers) return "wrong number of arguments";
    for (double v : cmd.numbers)
        if (v < 0 && syntax.kind != Kind::AdvanceClock) return "arguments must not be negative";
    return "";
}

}  // namespace

// Names match exactly and in lower case, so "Escape" is unknown. A new Key value can't be used in
// scripts until it has a row here.
std::optional<Key> InputScript::KeyByName(const std::string& name) {
    static const std::map<std::string, Key> kKeys{
        {"escape", Key::Escape}, {"enter", Key::Enter}, {"backspace", Key::Backspace},
        {"left", Key::Left},     {"right", Key::Right}, {"up", Key::Up},
        {"down", Key::Down},     {"a", Key::A},         {"d", Key::D},
        {"s", Key::S},           {"w", Key::W}};
    const auto it = kKeys.find(name);
    if (it == kKeys.end()) return std::nullopt;
    return it->second;
}

std::optional<std::vector<ScriptCommand>> InputScript::Parse(const std::string& source, std::string& error) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(source);
    std::string raw;
    // Blank and comment lines are counted too, so the number in an error is the one a text editor
    // shows.
    for (int number = 1; std::getline(lines, raw); ++number) {
        const std::string line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const auto space = line.find(' ');
        // Without a space, `space` is npos and substr takes the whole line: "quit" becomes the
        // name, with an empty rest.
        const std::string name = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : Trim(line.substr(space + 1));
        const auto it = Commands().find(name);
        if (it == Commands().end()) {
            error = "line " + std::to_string(number) + ": unknown command '" + name + "'";
            return std::nullopt;
        }
        ScriptCommand cmd;
        cmd.kind = it->second.kind;
        cmd.line = number;
        if (const std::string problem = ReadArguments(it->second, rest, cmd); !problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem + " (usage: " + it->second.usage + ")";
            return std::nullopt;
        }
        commands.push_back(std::move(cmd));
    }
    return commands;
}

}  // namespace eng
