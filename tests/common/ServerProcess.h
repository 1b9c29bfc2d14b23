#pragma once
// caramora-server as a child process on an ephemeral loopback port, so a test can reach it as the
// game does and kill it without warning.

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace Caramora::Testing {

class ServerProcess {
public:
    // `extraArgs` follow the data folder and the listening address.
    explicit ServerProcess(const std::filesystem::path& dataDir,
                           const std::vector<std::string>& extraArgs = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    void Kill();
    // "https://127.0.0.1:PORT", or "http://..." with --plain-http.
    const std::string& BaseUrl() const { return m_baseUrl; }

private:
    void ReadAddress();

    pid_t m_pid = -1;
    FILE* m_output = nullptr;
    std::string m_baseUrl;
};

}  // namespace Caramora::Testing
