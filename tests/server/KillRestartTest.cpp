#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <map>
#include <mutex>
#include <regex>
#include <thread>

#include "tests/server/TestServer.h"

namespace Caramora::Server::Testing {
namespace {

// caramora-server as a child process, so the test can kill it without warning.
class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& dataDir) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe failed");
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            const std::string dir = dataDir.string();
            execl(CARAMORA_SERVER_BINARY, CARAMORA_SERVER_BINARY, "--data-dir", dir.c_str(), "--listen",
                  "127.0.0.1:0", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        m_output = fdopen(out[0], "r");
        ReadAddress();
    }

    ~ServerProcess() {
        if (m_pid > 0) Kill();
        if (m_output) fclose(m_output);
    }

    void Kill() {
        ::kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    const std::string& BaseUrl() const { return m_baseUrl; }

private:
    void ReadAddress() {
        char line[512];
        const std::regex listening(R"(listening on (https://127\.0\.0\.1:\d+))");
        while (fgets(line, sizeof line, m_output)) {
            std::cmatch match;
            if (std::regex_search(line, match, listening)) {
                m_baseUrl = match[1];
                return;
            }
        }
        throw std::runtime_error("caramora-server did not start");
    }

    pid_t m_pid = -1;
    FILE* m_output = nullptr;
    std::string m_baseUrl;
};

// Writers that remember every write the server answered with success.
class Writers {
public:
    static constexpr int kCount = 4;

    void Run(const std::string& baseUrl, const std::filesystem::path& ca) {
        for (int w = 0; w < kCount; ++w)
            m_threads.emplace_back([this, w, baseUrl, ca] {
                TestClient client(baseUrl, ca);
                const std::string ticket = client.Login(Device(w)).first;
                for (int i = 0; !m_stop; ++i) {
                    const std::string key = "write" + std::to_string(i);
                    const Reply reply =
                        client.Post("/Client/UpdateUserData", {{"Data", {{key, std::to_string(i)}}}}, ticket);
                    if (reply.status == 0) return;  // the server is gone
                    if (reply.status != 200) continue;
                    std::lock_guard lock(m_mutex);
                    m_acknowledged[w].push_back(key);
                }
            });
    }

    void Join() {
        m_stop = true;
        for (auto& thread : m_threads) thread.join();
    }

    static std::string Device(int writer) { return "writer-" + std::to_string(writer); }
    const std::map<int, std::vector<std::string>>& Acknowledged() const { return m_acknowledged; }
    size_t Total() {
        std::lock_guard lock(m_mutex);
        size_t total = 0;
        for (const auto& [writer, keys] : m_acknowledged) total += keys.size();
        return total;
    }

private:
    std::vector<std::thread> m_threads;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::map<int, std::vector<std::string>> m_acknowledged;
};

TEST(ServerKillRestartTest, EveryAcknowledgedWriteSurvivesSigkill) {
    std::signal(SIGPIPE, SIG_IGN);  // the writers are mid-request when the server dies
    TempDir dir;
    TestServer::SeedKeys(dir.Path());
    const std::filesystem::path ca = dir.Path() / "tls" / "server-cert.pem";
    Writers writers;
    {
        ServerProcess server(dir.Path());
        writers.Run(server.BaseUrl(), ca);
        while (writers.Total() < 200) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        server.Kill();  // mid-stream: some writes are in flight
    }
    writers.Join();

    ServerProcess restarted(dir.Path());
    TestClient client(restarted.BaseUrl(), ca);
    for (const auto& [writer, keys] : writers.Acknowledged()) {
        const std::string ticket = client.Login(Writers::Device(writer)).first;
        const Reply data = client.Post("/Client/GetUserData", nlohmann::json::object(), ticket);
        ASSERT_EQ(data.status, 200) << data.text;
        for (const auto& key : keys)
            EXPECT_TRUE(data.body["data"]["Data"].contains(key))
                << Writers::Device(writer) << " lost " << key;
    }
}

}  // namespace
}  // namespace Caramora::Server::Testing
