#include "GameProcess.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace integration {

// Wipes what an earlier object of the same name left, so two live objects must not share a name.
GameProcess::GameProcess(const std::string& name) : m_work(fs::path(CARAMORA_ARTIFACT_DIR) / name) {
    fs::remove_all(m_work);
    fs::create_directories(m_work);
}

bool GameProcess::HaveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

fs::path GameProcess::Script(const std::string& name) {
    return fs::path(CARAMORA_SCRIPT_DIR) / name;
}

GameRun GameProcess::Headless(const fs::path& script, const std::string& args) {
    return Run("", script, " --headless" + args);
}

GameRun GameProcess::Windowed(const fs::path& script, const std::string& args) {
    // The software GL driver keeps allocations of its own until exit; they are not ours to report.
    // The virtual screen has room for any window the tests open.
    return Run("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 2400x2400x24' ", script, args);
}

GameRun GameProcess::Run(const std::string& prefix, const fs::path& script, const std::string& args) {
    GameRun run;
    const std::string tag = std::to_string(++m_runs);
    run.log = m_work / ("log-" + tag + ".txt");
    const fs::path stateFile = m_work / ("state-" + tag + ".json");
    const std::string tutorial = m_tutorial ? "" : " --skip-tutorial";
    const std::string command = "cd " + m_work.string() + " && " + prefix + CARAMORA_BINARY + tutorial +
                                args + " --script " + script.string() + " --data-dir " +
                                (m_work / "data").string() + " --state-out " + stateFile.string() + " > " +
                                run.log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(stateFile);
    if (in) run.state = nlohmann::json::parse(in, nullptr, false);
    return run;
}

std::string GameRun::LogText(std::size_t tail) const {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    return tail < all.size() ? all.substr(all.size() - tail) : all;
}

}  // namespace integration
