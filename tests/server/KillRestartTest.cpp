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

#include <fstream>

#include "tests/common/ServerProcess.h"
#include "tests/server/RedisProcess.h"
#include "tests/server/TestServer.h"

namespace Caramora::Server::Testing {
namespace {

using Caramora::Testing::ServerProcess;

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

    // Waits until `count` writes were acknowledged; false when a minute passes first (a server that
    // refuses or stalls must fail the test, not hang it).
    bool AwaitAcknowledged(size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (Total() < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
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
    bool written = false;
    {
        ServerProcess server(dir.Path());
        writers.Run(server.BaseUrl(), ca);
        written = writers.AwaitAcknowledged(200);
        server.Kill();  // mid-stream: some writes are in flight
    }
    writers.Join();
    ASSERT_TRUE(written) << "only " << writers.Total() << " writes were acknowledged within a minute";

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

// Two servers on one data folder with their leaderboards on one Redis: any of them answers any player.
class TwoServersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::signal(SIGPIPE, SIG_IGN);
        if (!m_redis.Running()) GTEST_SKIP() << "redis-server is not installed (scripts/setup installs it)";
        TestServer::SeedKeys(m_dir.Path());
        // A board of its own that resets every two seconds, so a reset happens while the test watches.
        std::ofstream(m_dir.Path() / "config.json")
            << R"({"rateLimit": {"requestsPerMinute": 0}, "statistics": [{"name": "SPRINT", "resetSeconds": 2}]})";
        for (auto& server : m_servers)
            server = std::make_unique<ServerProcess>(
                m_dir.Path(), std::vector<std::string>{"--redis", m_redis.Address(), "--config",
                                                       (m_dir.Path() / "config.json").string()});
    }

    TestClient Client(size_t server) { return TestClient(m_servers[server]->BaseUrl(), Ca()); }
    std::filesystem::path Ca() const { return m_dir.Path() / "tls" / "server-cert.pem"; }

    TempDir m_dir;
    TempDir m_redisDir;
    RedisProcess m_redis{m_redisDir.Path()};
    std::unique_ptr<ServerProcess> m_servers[2];
};

TEST_F(TwoServersTest, APlayerLogsInOnOneAndGoesOnOnTheOther) {
    TestClient first = Client(0);
    TestClient second = Client(1);
    const auto [ticket, playFabId] = first.Login("two-servers");
    ASSERT_EQ(first.Post("/Client/UpdateUserData", {{"Data", {{"save", "42"}}}}, ticket).status, 200);
    const nlohmann::json score = {{"StatisticName", "GLOBAL_TOTAL_EFFICIENCY"}, {"Value", 1'000'000}};
    ASSERT_EQ(first.Post("/Client/UpdatePlayerStatistics", {{"Statistics", {score}}}, ticket).status, 200);

    const Reply data = second.Post("/Client/GetUserData", nlohmann::json::object(), ticket);
    ASSERT_EQ(data.status, 200) << data.text;
    EXPECT_EQ(data.body["data"]["Data"]["save"]["Value"], "42");
    const nlohmann::json around = {{"StatisticName", "GLOBAL_TOTAL_EFFICIENCY"}, {"MaxResultsCount", 3}};
    const Reply onFirst = first.Post("/Client/GetLeaderboardAroundPlayer", around, ticket);
    const Reply onSecond = second.Post("/Client/GetLeaderboardAroundPlayer", around, ticket);
    ASSERT_EQ(onSecond.status, 200) << onSecond.text;
    EXPECT_EQ(onSecond.body["data"]["Leaderboard"][0]["PlayFabId"], playFabId);
    EXPECT_EQ(onSecond.body["data"]["Leaderboard"][0]["StatValue"], 1'000'000);
    EXPECT_EQ(onSecond.body["data"], onFirst.body["data"]);
}

TEST_F(TwoServersTest, BothSeeAResetAndTheNewBoardStartsEmpty) {
    TestClient first = Client(0);
    TestClient second = Client(1);
    const std::string ticket = first.Login("sprinter").first;
    const nlohmann::json top = {{"StatisticName", "SPRINT"}, {"StartPosition", 0}};
    const nlohmann::json score = {{"StatisticName", "SPRINT"}, {"Value", 7}};
    // Written early in a period, so the write and both reads fall in the same version.
    const int64_t version = first.Post("/Client/GetLeaderboard", top, ticket).body["data"]["Version"];
    int64_t now = version;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (now == version) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the board never reset";
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        now = first.Post("/Client/GetLeaderboard", top, ticket).body["data"]["Version"];
    }
    ASSERT_EQ(first.Post("/Client/UpdatePlayerStatistics", {{"Statistics", {score}}}, ticket).status, 200);
    const Reply before = second.Post("/Client/GetLeaderboard", top, ticket);
    ASSERT_EQ(before.body["data"]["Version"], now);
    ASSERT_EQ(before.body["data"]["Leaderboard"].size(), 1u);

    std::this_thread::sleep_for(std::chrono::milliseconds(2'100));
    for (TestClient* client : {&first, &second}) {
        const Reply after = client->Post("/Client/GetLeaderboard", top, ticket);
        EXPECT_GT(after.body["data"]["Version"].get<int64_t>(), now);
        EXPECT_TRUE(after.body["data"]["Leaderboard"].empty()) << after.text;
    }
}

TEST_F(TwoServersTest, OneKilledUnderWritesLosesNoAcknowledgedWrite) {
    Writers writers;
    writers.Run(m_servers[0]->BaseUrl(), Ca());
    const bool written = writers.AwaitAcknowledged(100);
    m_servers[0]->Kill();
    writers.Join();
    ASSERT_TRUE(written) << "only " << writers.Total() << " writes were acknowledged within a minute";

    TestClient survivor = Client(1);
    for (const auto& [writer, keys] : writers.Acknowledged()) {
        const std::string ticket = survivor.Login(Writers::Device(writer)).first;
        const Reply data = survivor.Post("/Client/GetUserData", nlohmann::json::object(), ticket);
        ASSERT_EQ(data.status, 200) << data.text;
        for (const auto& key : keys)
            EXPECT_TRUE(data.body["data"]["Data"].contains(key))
                << Writers::Device(writer) << " lost " << key;
    }
}

}  // namespace
}  // namespace Caramora::Server::Testing
