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

#include "server/RedisClient.h"
#include "tests/common/Prerequisite.h"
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

    // Returns while the threads still run. Join must be called before this object goes away,
    // because destroying a joinable std::thread terminates the program and the threads use the
    // members below.
    void Run(const std::string& baseUrl, const std::filesystem::path& ca) {
        for (int w = 0; w < kCount; ++w)
            m_threads.emplace_back([this, w, baseUrl, ca] {
                // The URL and path are captured by copy, since this loop outlives Run and possibly
                // the strings passed to it.
                TestClient client(baseUrl, ca);
                const std::string ticket = client.Login(Device(w)).first;
                for (int i = 0; !m_stop; ++i) {
                    const std::string key = "write" + std::to_string(i);
                    const Reply reply =
                        client.Post("/Client/UpdateUserData", {{"Data", {{key, std::to_string(i)}}}}, ticket);
                    if (reply.status == 0) return;  // the server is gone
                    // A refused write is not noted, yet i moves on, so the list can have gaps: if
                    // write1 is refused it reads write0, write2.
                    if (reply.status != 200) continue;
                    std::lock_guard lock(m_mutex);
                    m_acknowledged[w].push_back(key);
                }
            });
    }

    void Join() {
        // Set before joining, because a writer whose server still answers would otherwise never
        // leave its loop.
        m_stop = true;
        for (auto& thread : m_threads) thread.join();
    }

    static std::string Device(int writer) { return "writer-" + std::to_string(writer); }
    // Takes no lock and hands out a reference, so read it only after Join, when no thread can add
    // keys any more.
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

// The servers' store: SQLite in their data folder, or the PostgreSQL cluster of the test run when there is
// one (CARAMORA_TEST_POSTGRES_REDIS), on a schema of the test's own.
std::vector<std::string> StoreArguments(const std::filesystem::path& dir) {
    const std::string url = TestServer::PostgresUrl(TestServer::SchemaName(dir));
    if (url.empty()) return {};
    return {"--database", url};
}

TEST(ServerKillRestartTest, EveryAcknowledgedWriteSurvivesSigkill) {
    std::signal(SIGPIPE, SIG_IGN);  // the writers are mid-request when the server dies
    TempDir dir;
    TestServer::SeedKeys(dir.Path());
    const std::filesystem::path ca = dir.Path() / "tls" / "server-cert.pem";
    const auto store = StoreArguments(dir.Path());
    Writers writers;
    bool written = false;
    {
        ServerProcess server(dir.Path(), store);
        writers.Run(server.BaseUrl(), ca);
        written = writers.AwaitAcknowledged(200);
        server.Kill();  // mid-stream: some writes are in flight
    }
    writers.Join();
    ASSERT_TRUE(written) << "only " << writers.Total() << " writes were acknowledged within a minute";

    ServerProcess restarted(dir.Path(), store);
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

// Two servers with their leaderboards on one Redis, and on one store: one SQLite data folder, or (on
// PostgreSQL) a data folder each, holding the same keys: any of them answers any player.
class TwoServersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::signal(SIGPIPE, SIG_IGN);
        m_redis = std::make_unique<RedisProcess>(m_redisDir.Path());
        if (!m_redis->Running()) CARAMORA_MISSING_PREREQUISITE(m_redis->Problem());
        const auto store = StoreArguments(m_dirs[0].Path());
        for (size_t i = 0; i < 2; ++i) {
            // Without a store of their own the servers share the first data folder.
            const std::filesystem::path& dir = m_dirs[store.empty() ? 0 : i].Path();
            if (i == 0 || !store.empty()) TestServer::SeedKeys(dir);
            // A board of its own that resets every two seconds, so a reset happens while the test watches.
            std::ofstream(dir / "config.json")
                << R"({"rateLimit": {"requestsPerMinute": 0}, "statistics": [{"name": "SPRINT", "resetSeconds": 2}]})";
            std::vector<std::string> args = {"--redis", m_redis->Address(), "--config",
                                             (dir / "config.json").string()};
            args.insert(args.end(), store.begin(), store.end());
            m_servers[i] = std::make_unique<ServerProcess>(dir, args);
        }
    }

    TestClient Client(size_t server) { return TestClient(m_servers[server]->BaseUrl(), Ca()); }
    std::filesystem::path Ca() const { return m_dirs[0].Path() / "tls" / "server-cert.pem"; }

    TempDir m_dirs[2];
    TempDir m_redisDir;
    std::unique_ptr<RedisProcess> m_redis;
    std::unique_ptr<ServerProcess> m_servers[2];
};

TEST_F(TwoServersTest, APlayerLogsInOnOneAndGoesOnOnTheOther) {
    TestClient first = Client(0);
    TestClient second = Client(1);
    const auto [ticket, playFabId] = first.Login("two-servers");
    ASSERT_EQ(first.Post("/Client/UpdateUserData", {{"Data", {{"save", "42"}}}}, ticket).status, 200);
    const nlohmann::json score = {{"StatisticName", "GLOBAL_TOTAL_EFFICIENCY"}, {"Value", 1'000'000}};
    ASSERT_EQ(first.Post("/Client/UpdatePlayerStatistics", {{"Statistics", {score}}}, ticket).status, 200);

    // No login on the second server: the ticket issued by the first has to be accepted here.
    const Reply data = second.Post("/Client/GetUserData", nlohmann::json::object(), ticket);
    ASSERT_EQ(data.status, 200) << data.text;
    EXPECT_EQ(data.body["data"]["Data"]["save"]["Value"], "42");
    const nlohmann::json around = {{"StatisticName", "GLOBAL_TOTAL_EFFICIENCY"}, {"MaxResultsCount", 3}};
    const Reply onFirst = first.Post("/Client/GetLeaderboardAroundPlayer", around, ticket);
    const Reply onSecond = second.Post("/Client/GetLeaderboardAroundPlayer", around, ticket);
    ASSERT_EQ(onSecond.status, 200) << onSecond.text;
    // A million puts the player in first place, so there is nobody above to centre on and the
    // player's own row opens the window.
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
    const auto version = [&top, &ticket](TestClient& client) {
        const Reply reply = client.Post("/Client/GetLeaderboard", top, ticket);
        return reply.status == 200 ? reply.body["data"]["Version"].get<int64_t>() : int64_t{-1};
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // Until the write and the other server's read fall in one period: written as a period begins,
    // they do, unless a loaded machine takes the whole two seconds; then the next period is tried.
    int64_t now = version(first);
    for (bool held = false; !held;) {
        for (const int64_t old = now; now == old;) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no period held a write and a read";
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            now = version(first);
        }
        ASSERT_EQ(first.Post("/Client/UpdatePlayerStatistics", {{"Statistics", {score}}}, ticket).status,
                  200);
        const Reply before = second.Post("/Client/GetLeaderboard", top, ticket);
        held = before.body["data"]["Version"] == now;
        if (held) {
            ASSERT_EQ(before.body["data"]["Leaderboard"].size(), 1u) << before.text;
        }
    }

    // Both servers go on to the next period, with the board empty.
    for (TestClient* client : {&first, &second}) {
        while (version(*client) <= now) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the board never reset";
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        const Reply after = client->Post("/Client/GetLeaderboard", top, ticket);
        EXPECT_TRUE(after.body["data"]["Leaderboard"].empty()) << after.text;
    }
}

// Players sending their efficiency to one server, round after round, remembering what was answered.
class Scorers {
public:
    static constexpr int kCount = 12;
    static constexpr int64_t kAboveTheBots = 1'000'000'000;

    void Run(const std::string& baseUrl, const std::filesystem::path& ca) {
        TestClient client(baseUrl, ca);
        for (int p = 0; p < kCount; ++p) m_players.push_back(client.Login("scorer-" + std::to_string(p)));
        m_thread = std::thread([this, baseUrl, ca] {
            TestClient client(baseUrl, ca);
            for (int64_t round = 1; !m_stop; ++round) {
                for (int p = 0; p < kCount && !m_stop; ++p) {
                    const int64_t value = kAboveTheBots + round * 100 + p;
                    const nlohmann::json score = {{"StatisticName", "GLOBAL_TOTAL_EFFICIENCY"},
                                                  {"Value", value}};
                    const Reply reply = client.Post("/Client/UpdatePlayerStatistics",
                                                    {{"Statistics", {score}}}, m_players[p].first);
                    if (reply.status != 200) continue;
                    std::lock_guard lock(m_mutex);
                    m_values[m_players[p].second] = value;
                }
                if (!m_stop) m_rounds = round;
            }
        });
    }
    ~Scorers() {
        if (m_thread.joinable()) Join();
    }
    void Join() {
        m_stop = true;
        m_thread.join();
    }
    int64_t Rounds() const { return m_rounds; }
    // Waits until `rounds` rounds are done; false when a minute passes first.
    bool AwaitRounds(int64_t rounds) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (m_rounds < rounds) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    // PlayFabId -> the last value a server acknowledged.
    std::map<std::string, int64_t> Values() {
        std::lock_guard lock(m_mutex);
        return m_values;
    }

private:
    std::vector<std::pair<std::string, std::string>> m_players;  // ticket, PlayFabId
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int64_t> m_rounds{0};
    std::mutex m_mutex;
    std::map<std::string, int64_t> m_values;
};

// The efficiency board one server shows: `players` rows (the bots too), every scorer with the value last
// acknowledged.
bool BoardHolds(TestClient& client, const std::string& ticket, const std::map<std::string, int64_t>& values,
                size_t players) {
    const nlohmann::json top = {
        {"StatisticName", "GLOBAL_TOTAL_EFFICIENCY"}, {"StartPosition", 0}, {"MaxResultsCount", 100}};
    const Reply reply = client.Post("/Client/GetLeaderboard", top, ticket);
    if (reply.status != 200 || reply.body["data"]["Leaderboard"].size() != players) return false;
    size_t found = 0;
    for (const auto& row : reply.body["data"]["Leaderboard"]) {
        const auto it = values.find(row["PlayFabId"].get<std::string>());
        if (it != values.end() && it->second == row["StatValue"].get<int64_t>()) ++found;
    }
    return found == values.size();
}

TEST_F(TwoServersTest, BoardsAreWholeAgainAfterRedisLosesEverythingUnderLoad) {
    Scorers scorers;
    scorers.Run(m_servers[0]->BaseUrl(), Ca());
    ASSERT_TRUE(scorers.AwaitRounds(2)) << "the scorers did not finish two rounds within a minute";
    TestClient first = Client(0);
    TestClient second = Client(1);
    const std::string ticket = second.Login("watcher").first;
    const nlohmann::json top = {
        {"StatisticName", "GLOBAL_TOTAL_EFFICIENCY"}, {"StartPosition", 0}, {"MaxResultsCount", 100}};
    const size_t players =
        second.Post("/Client/GetLeaderboard", top, ticket).body["data"]["Leaderboard"].size();
    ASSERT_GT(players, static_cast<size_t>(Scorers::kCount)) << "the bots are on the board too";
    RedisClient(m_redis->Address()).Run({"FLUSHALL"});  // no error anywhere: the keys are just gone
    const int64_t flushedAt = scorers.Rounds();
    const bool wentOn = scorers.AwaitRounds(flushedAt + 2);
    scorers.Join();
    ASSERT_TRUE(wentOn) << "the scorers did not finish two rounds after the flush within a minute";

    const auto values = scorers.Values();
    ASSERT_EQ(values.size(), static_cast<size_t>(Scorers::kCount));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool whole = false;
    while (!whole && std::chrono::steady_clock::now() < deadline) {
        whole = BoardHolds(first, ticket, values, players) && BoardHolds(second, ticket, values, players);
        if (!whole) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_TRUE(whole) << "the board on Redis was not rebuilt from the record within a minute";
}

TEST_F(TwoServersTest, WithRedisStoppedReadsAndWritesAreStillAnswered) {
    TestClient first = Client(0);
    TestClient second = Client(1);
    const auto [ticket, playFabId] = first.Login("through-an-outage");
    const nlohmann::json score = {{"StatisticName", "GLOBAL_TOTAL_TROPHIES"}, {"Value", 77}};
    ASSERT_EQ(first.Post("/Client/UpdatePlayerStatistics", {{"Statistics", {score}}}, ticket).status, 200);
    m_redis.reset();

    const nlohmann::json later = {{"StatisticName", "GLOBAL_TOTAL_TROPHIES"}, {"Value", 1'000'000'000}};
    const Reply written = second.Post("/Client/UpdatePlayerStatistics", {{"Statistics", {later}}}, ticket);
    EXPECT_EQ(written.status, 200) << written.text;
    const nlohmann::json around = {{"StatisticName", "GLOBAL_TOTAL_TROPHIES"}, {"MaxResultsCount", 3}};
    for (TestClient* client : {&first, &second}) {
        const Reply reply = client->Post("/Client/GetLeaderboardAroundPlayer", around, ticket);
        ASSERT_EQ(reply.status, 200) << reply.text;
        EXPECT_EQ(reply.body["data"]["Leaderboard"][0]["PlayFabId"], playFabId);
        EXPECT_EQ(reply.body["data"]["Leaderboard"][0]["StatValue"], 1'000'000'000);
        EXPECT_EQ(reply.body["data"]["Leaderboard"][0]["Position"], 0);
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
