#include "tests/server/RedisProcess.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Caramora::Server::Testing {

namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// Binding to port 0 lets the kernel choose, and getsockname tells which port it chose.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// The end of a log file, for a message.
std::string Tail(const std::string& path) {
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    const bool open = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return open;
}

}  // namespace

RedisProcess::RedisProcess(const std::filesystem::path& folder, int port, bool durable)
    : m_port(port ? port : FreePort()) {
    const std::string portText = std::to_string(m_port);
    const std::string dir = folder.string();
    const std::string log = (folder / "redis.log").string();
    m_pid = ::fork();
    if (m_pid == 0) {
        ::execlp("redis-server", "redis-server", "--port", portText.c_str(), "--bind", "127.0.0.1", "--save",
                 "", "--appendonly", durable ? "yes" : "no", "--appendfsync", "always", "--dir", dir.c_str(),
                 "--loglevel", "warning", "--logfile", log.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (m_pid < 0) {
        m_problem = "redis-server could not be started (fork failed)";
        return;
    }
    // Generous: on a loaded machine a start can take seconds, and giving up fails the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (Accepts(m_port)) return;
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            m_problem =
                WIFEXITED(status) && WEXITSTATUS(status) == 127
                    ? "redis-server is not installed (scripts/setup installs it)"
                    : "redis-server is installed but ended as it started; its log says:\n" + Tail(log);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
    m_problem = "redis-server is installed but did not answer on " + Address() +
                " within 30 s; its log says:\n" + Tail(log);
}

RedisProcess::~RedisProcess() {
    // Beyond having nothing to stop, kill with -1 would signal every process this user may signal.
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
}

std::string RedisProcess::Address() const {
    return "127.0.0.1:" + std::to_string(m_port);
}

}  // namespace Caramora::Server::Testing
