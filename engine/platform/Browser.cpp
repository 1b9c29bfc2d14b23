#include "engine/platform/Browser.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "engine/platform/Log.h"

extern char** environ;

namespace eng {
namespace {

// A function-local static is built on first use, so the launcher is ready even for calls made
// during static initialisation.
Browser::Launcher& CurrentLauncher() {
    static Browser::Launcher launcher = &Browser::Spawn;
    return launcher;
}

// Only text is lowered, so prefix must already be in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) return false;
    }
    return true;
}

std::optional<std::string> FindOnPath(const std::string& program) {
    // A name with a slash is taken as a path and, as in a shell, not searched for.
    if (program.find('/') != std::string::npos)
        return access(program.c_str(), X_OK) == 0 ? std::optional(program) : std::nullopt;
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        const std::size_t end = dirs.find(':');
        const std::string_view dir = dirs.substr(0, end);
        dirs = end == std::string_view::npos ? std::string_view() : dirs.substr(end + 1);
        // Skips empty entries, as in "/usr/bin::/bin", which by Unix custom would mean the current
        // directory.
        if (dir.empty()) continue;
        std::string candidate = std::string(dir) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

}  // namespace

bool Browser::IsWebUrl(std::string_view url) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return false;
    // Without the unsigned cast, bytes from 0x80 up could be negative and be refused as control
    // characters.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    const std::size_t hostEnd = url.find_first_of("/?#", schemeLength);
    return (hostEnd == std::string_view::npos ? url.size() : hostEnd) > schemeLength;
}

bool Browser::OpenURL(const std::string& url) {
    if (!IsWebUrl(url)) {
        Log::Warning("Browser: refused to open a link that is not an http(s) address: " + url);
        return false;
    }
    return CurrentLauncher()({kOpener, url});
}

Browser::Launcher Browser::SetLauncher(Launcher launcher) {
    Launcher previous = std::move(CurrentLauncher());
    CurrentLauncher() = launcher ? std::move(launcher) : Launcher(&Browser::Spawn);
    return previous;
}

bool Browser::IsOnPath(const std::string& program) {
    return FindOnPath(program).has_value();
}

bool Browser::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    const std::optional<std::string> program = FindOnPath(argv.front());
    if (!program) {
        Log::Warning("Browser: " + argv.front() + " was not found");
        return false;
    }
    // Everything the children use is prepared here: between fork and exec only async-signal-safe
    // calls are allowed, and the game may run other threads (the embedded backend).
    std::vector<char*> args;
    // One extra slot for the null pointer that execve needs at the end of the list. The pointers
    // lead into argv's strings, which outlive the forks.
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // The grandchild runs the opener; the child ends at once, so the opener is adopted by init.
        const pid_t opener = fork();
        if (opener == 0) {
            execve(program->c_str(), args.data(), environ);
            // Reached only if execve failed. _exit skips the exit handlers and stream flushing
            // that belong to the game's process.
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait, so EINTR tries again; giving up there would leave the child
    // unreaped.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace eng
