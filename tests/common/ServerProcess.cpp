#include "tests/common/ServerProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <stdexcept>

namespace Caramora::Testing {

ServerProcess::ServerProcess(const std::filesystem::path& dataDir,
                             const std::vector<std::string>& extraArgs) {
    std::vector<std::string> args = {CARAMORA_SERVER_BINARY, "--data-dir", dataDir.string(), "--listen",
                                     "127.0.0.1:0"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    m_pid = fork();
    if (m_pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    m_output = fdopen(out[0], "r");
    ReadAddress();
}

ServerProcess::~ServerProcess() {
    if (m_pid > 0) Kill();
    if (m_output) fclose(m_output);
}

void ServerProcess::Kill() {
    ::kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

void ServerProcess::ReadAddress() {
    char line[512];
    const std::regex listening(R"(listening on (https?://127\.0\.0\.1:\d+))");
    while (fgets(line, sizeof line, m_output)) {
        std::cmatch match;
        if (std::regex_search(line, match, listening)) {
            m_baseUrl = match[1];
            return;
        }
    }
    throw std::runtime_error("caramora-server did not start");
}

}  // namespace Caramora::Testing
