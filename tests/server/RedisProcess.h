#pragma once

#include <filesystem>
#include <string>

namespace Caramora::Server::Testing {

// A redis-server of our own on a free loopback port, stopped again at the end.
class RedisProcess {
public:
    // Starts redis-server from the PATH on `port` (0: a free one), keeping its files in `folder`;
    // Running() is false when it cannot, and Problem() says why. `durable`: every write synced to its
    // append-only file before it is answered (appendfsync always).
    explicit RedisProcess(const std::filesystem::path& folder, int port = 0, bool durable = false);
    ~RedisProcess();
    RedisProcess(const RedisProcess&) = delete;
    RedisProcess& operator=(const RedisProcess&) = delete;

    bool Running() const { return m_pid > 0; }
    // Why it is not running: not installed, ended at start (with its log), or never answered.
    const std::string& Problem() const { return m_problem; }
    // "127.0.0.1:<port>"
    std::string Address() const;
    int Port() const { return m_port; }

private:
    int m_pid = -1;
    int m_port = 0;
    std::string m_problem;
};

}  // namespace Caramora::Server::Testing
