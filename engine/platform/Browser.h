#pragma once
// Opens web addresses in the desktop's browser. The opener (xdg-open) is started directly with the
// address as its one argument, never through a shell, and only http and https addresses are handed
// to it, so a link cannot run a command or open a local file. Tests install a launcher of their own.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Browser {
public:
    // Starts a program from its argument vector (the program first); false when it could not start.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    static constexpr const char* kOpener = "xdg-open";

    // An absolute http or https address with a host and no spaces or control characters.
    static bool IsWebUrl(std::string_view url);
    // Refuses (with a warning) anything but a web address; false as well when the opener did not start.
    static bool OpenURL(const std::string& url);
    // Returns the previous launcher; an empty one puts the real launcher back.
    static Launcher SetLauncher(Launcher launcher);
    // The real launcher: the program is found on PATH and started detached, so it leaves no zombie
    // behind and the game never waits for the browser.
    static bool Spawn(const std::vector<std::string>& argv);
    // Whether a program of that name is on PATH (or, given with a slash, is executable there).
    static bool IsOnPath(const std::string& program);
};

}  // namespace eng
