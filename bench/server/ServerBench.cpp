// Requests per second of the two calls every player makes most, against a leaderboard of 100,000 players
// on loopback HTTPS. The players are written straight into the storage, not logged in one by one.
#include <benchmark/benchmark.h>

#include <random>

#include "server/AccountStore.h"
#include "server/BackendServer.h"
#include "server/Database.h"
#include "server/ServerConfig.h"
#include "server/StatisticStore.h"
#include "tests/server/TestServer.h"

namespace Caramora::Server {
namespace {

constexpr int kPlayers = 100'000;
constexpr int kClients = 64;  // players with a session, shared out to the benchmark threads
const char* const kEfficiency = "GLOBAL_TOTAL_EFFICIENCY";

class Fixture {
public:
    // The static is built by the first caller while other threads wait. Benchmarks call this
    // before their timed loop, so seeding doesn't count in the results.
    static Fixture& Get() {
        static Fixture fixture;
        return fixture;
    }

    std::string BaseUrl() const { return m_server->BaseUrl(); }
    std::filesystem::path Ca() const { return m_server->CertificatePath(); }
    // Wraps around, so any thread index gives a valid ticket as long as Seed stored at least one.
    const std::string& Ticket(size_t i) const { return m_tickets[i % m_tickets.size()]; }

private:
    Fixture() {
        BackendOptions options;
        options.dataDir = m_dir.Path();
        const nlohmann::ordered_json config = {{"rateLimit", {{"requestsPerMinute", 0}}}, {"threads", 8}};
        m_server = std::make_unique<BackendServer>(ServerConfig::FromJson(config), options);
        // Filling the storage comes before Start, so the first request already meets the full
        // board.
        Seed();
        m_server->Start();
    }

    void Seed() {
        std::mt19937 random(42);
        std::uniform_int_distribution<int> efficiency(0, 5000);
        m_server->Storage().Write([&](SqlConnection& db) {
            AccountStore accounts(db);
            StatisticStore statistics(db, m_server->Boards());
            for (int i = 0; i < kPlayers; ++i) {
                const Account account = accounts.Create("", "", "Android", i);
                accounts.SetDisplayName(account.id, "Player" + std::to_string(i));
                // Version 0: the server was created a moment ago, inside the first competition.
                statistics.Set(kEfficiency, 0, account.id, efficiency(random), i);
                if (i % (kPlayers / kClients) == 0)
                    m_tickets.push_back(accounts.CreateSession(account, 0, int64_t{1} << 50));
            }
        });
    }

    // Declared before the server so that it is destroyed after it; the server's data directory is
    // here.
    Testing::TempDir m_dir;
    std::unique_ptr<BackendServer> m_server;
    std::vector<std::string> m_tickets;
};

void BM_UpdatePlayerStatistics(benchmark::State& state) {
    Fixture& fixture = Fixture::Get();
    Testing::TestClient client(fixture.BaseUrl(), fixture.Ca());
    // Threads 0 to 3 each use a different player's ticket.
    const std::string& ticket = fixture.Ticket(static_cast<size_t>(state.thread_index()));
    int value = 0;
    for (auto _ : state) {
        // The value changes with each request, running 1, 2, up to 4999, then 0 and 1 again, so
        // successive updates don't repeat the same score.
        const nlohmann::json update = {{"StatisticName", kEfficiency}, {"Value", ++value % 5000}};
        const auto reply = client.Post("/Client/UpdatePlayerStatistics", {{"Statistics", {update}}}, ticket);
        // Ends this thread's loop and reports the reply text as the error.
        if (reply.status != 200) state.SkipWithError(reply.text.c_str());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_GetLeaderboardAroundPlayer(benchmark::State& state) {
    Fixture& fixture = Fixture::Get();
    Testing::TestClient client(fixture.BaseUrl(), fixture.Ca());
    const std::string& ticket = fixture.Ticket(static_cast<size_t>(state.thread_index()));
    // Built once outside the loop, since the request is the same each time.
    const nlohmann::json request = {
        {"StatisticName", kEfficiency},
        {"MaxResultsCount", 100},
        {"ProfileConstraints", {{"ShowDisplayName", true}, {"ShowAvatarUrl", true}}}};
    for (auto _ : state) {
        const auto reply = client.Post("/Client/GetLeaderboardAroundPlayer", request, ticket);
        if (reply.status != 200) state.SkipWithError(reply.text.c_str());
    }
    state.SetItemsProcessed(state.iterations());
}

// Real time is used because a client thread mostly waits for the reply, which its CPU time would
// leave out. Only the aggregates of the five repetitions are printed.
BENCHMARK(BM_UpdatePlayerStatistics)
    ->Threads(1)
    ->Threads(4)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_GetLeaderboardAroundPlayer)
    ->Threads(1)
    ->Threads(4)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace Caramora::Server
