#include "tests/common/ServerProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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
    // Keeps the destructor from signalling a process id that has been reaped.
    m_pid = -1;
}

void ServerProcess::ReadAddress() {
    // A server that hangs before it listens fails the test within a minute instead of stalling it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    const std::regex listening(R"(listening on (https?://127\.0\.0\.1:\d+))");
    std::string said;
    char buffer[512];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fileno(m_output), POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            Kill();
            throw std::runtime_error("caramora-server did not say where it listens within a minute");
        }
        const ssize_t n = ::read(fileno(m_output), buffer, sizeof buffer);
        if (n <= 0) throw std::runtime_error("caramora-server did not start");
        said.append(buffer, static_cast<size_t>(n));
        // Whole lines only, so a port cut off by the read is not taken.
        std::smatch match;
        const std::string lines = said.substr(0, said.rfind('\n') + 1);
        if (std::regex_search(lines, match, listening)) {
            m_baseUrl = match[1];
            return;
        }
    }
}

}  // namespace Caramora::Testing
