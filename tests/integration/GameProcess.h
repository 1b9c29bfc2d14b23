#pragma once
// Runs the real game binary the way a player or a demo would, in a work folder of its own (also the
// game's current folder, so a script's screenshots land there), and reads back each run's exit code,
// log and --state-out file. Runs of one GameProcess share the data folder: a later run goes on with
// the saved game of the one before.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace integration {

struct GameRun {
    int exitCode = -1;
    std::filesystem::path log;
    nlohmann::json state;  // discarded when the run wrote none

    // The run's log, or its last `tail` characters.
    std::string LogText(std::size_t tail = std::string::npos) const;
};

class GameProcess {
public:
    // A clean work folder under the build's artifacts, named after the case.
    explicit GameProcess(const std::string& name);

    // A headless run of a script with the embedded backend; `args` are further options (" --x y").
    GameRun Headless(const std::filesystem::path& script, const std::string& args = "");
    // The same in a real window under Xvfb, 1280x720 unless `args` ask for another size
    // (" --window 720x1280").
    GameRun Windowed(const std::filesystem::path& script, const std::string& args = "");
    const std::filesystem::path& Work() const { return m_work; }
    // Runs after this one start a new game with the first run's tutorial; without it they skip the
    // tutorial, as the scripts written before it expect.
    void WithTutorial() { m_tutorial = true; }

    static bool HaveXvfb();
    static std::filesystem::path Script(const std::string& name);

private:
    GameRun Run(const std::string& prefix, const std::filesystem::path& script, const std::string& args);

    std::filesystem::path m_work;
    int m_runs = 0;
    bool m_tutorial = false;
};

}  // namespace integration
