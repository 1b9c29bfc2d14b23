// The leaderboards at a million players, side by side with a Redis server in the same run: the page
// around a player and the page at the middle, on a board where nearly every value is distinct and on one
// of a few values, through the whole HTTPS server against ZREVRANK + ZREVRANGE on loopback; and the rank
// lookup alone at 10k, 100k and 1M players. Medians of five runs; the ratios are printed at the end.
// CARAMORA_BENCH_PLAYERS sets a smaller board for a quick try.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>

#include "server/AccountStore.h"
#include "server/BackendServer.h"
#include "server/Database.h"
#include "server/Leaderboards.h"
#include "server/RedisClient.h"
#include "server/ServerConfig.h"
#include "server/StatisticStore.h"
#include "tests/server/RedisProcess.h"
#include "tests/server/TestServer.h"

namespace Caramora::Server {
namespace {

constexpr int kClients = 64;  // the same concurrency on both sides
constexpr int kPage = 100;
const char* const kBoards[] = {"DISTINCT", "FEW"};
const int64_t kLookupSizes[] = {10'000, 100'000, 1'000'000};

int64_t Players() {
    const char* asked = std::getenv("CARAMORA_BENCH_PLAYERS");
    return asked ? std::max<int64_t>(1000, std::atoll(asked)) : 1'000'000;
}

int64_t ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
    return 0;
}

// Nearly every value distinct, or eight values shared by everyone.
int64_t ValueOf(const std::string& board, std::mt19937& random) {
    if (board == "FEW") return static_cast<int64_t>(random() % 8);
    return static_cast<int64_t>(random() % 2'000'000'000);
}

class Fixture {
public:
    static Fixture& Get() {
        static Fixture fixture;
        return fixture;
    }

    std::string BaseUrl() const { return m_server->BaseUrl(); }
    std::filesystem::path Ca() const { return m_server->CertificatePath(); }
    const std::string& Ticket(int thread) const {
        return m_tickets[static_cast<size_t>(thread) % m_tickets.size()];
    }
    const std::string& Member(int thread) const {
        return m_members[static_cast<size_t>(thread) % m_members.size()];
    }
    bool HasRedis() const { return m_redis.Running(); }
    std::string RedisAddress() const { return m_redis.Address(); }
    int64_t Size() const { return m_players; }

private:
    Fixture() : m_players(Players()), m_redis(m_dir.Path()) {
        SeedStorage();
        if (m_redis.Running()) SeedRedis();
        BackendOptions options;
        options.dataDir = m_dir.Path();
        const nlohmann::ordered_json config = {{"rateLimit", {{"requestsPerMinute", 0}}}, {"threads", 8}};
        m_server = std::make_unique<BackendServer>(ServerConfig::FromJson(config), options);
        for (const char* board : kBoards) m_server->Boards().Open(m_server->Storage(), board, 0);
        m_server->Start();
    }

    void SeedStorage() {
        Database db((m_dir.Path() / "caramora.db").string());
        Leaderboards unread;  // the boards are read by the server itself when it starts
        db.Observe(&unread);
        std::mt19937 random(42);
        db.Write([&](SqlConnection& c) {
            AccountStore accounts(c);
            StatisticStore statistics(c, unread);
            for (int64_t i = 0; i < m_players; ++i) {
                const Account account = accounts.Create("", "", "Android", i);
                accounts.SetDisplayName(account.id, "Player" + std::to_string(i));
                for (const char* board : kBoards) {
                    const int64_t value = ValueOf(board, random);
                    statistics.Set(board, 0, account.id, value, i);
                    m_redisValues[board].emplace_back(account.id, value);
                }
                if (i % (m_players / kClients) == 0) {
                    m_tickets.push_back(accounts.CreateSession(account, 0, int64_t{1} << 50));
                    m_members.push_back("p" + std::to_string(account.id));
                }
            }
        });
    }

    void SeedRedis() {
        RedisClient redis(m_redis.Address(), 1, std::chrono::seconds(60));
        for (const auto& [board, values] : m_redisValues) {
            std::vector<std::vector<std::string>> batch;
            for (size_t i = 0; i < values.size(); i += 1000) {
                std::vector<std::string> command = {"ZADD", board};
                for (size_t j = i; j < std::min(values.size(), i + 1000); ++j) {
                    command.push_back(std::to_string(values[j].second));
                    command.push_back("p" + std::to_string(values[j].first));
                }
                batch.push_back(std::move(command));
            }
            redis.Pipeline(batch);
        }
        m_redisValues.clear();
    }

    Testing::TempDir m_dir;
    int64_t m_players;
    Testing::RedisProcess m_redis;
    std::unique_ptr<BackendServer> m_server;
    std::vector<std::string> m_tickets;
    std::vector<std::string> m_members;
    std::map<std::string, std::vector<std::pair<int64_t, int64_t>>> m_redisValues;
};

// The same call over and over on one kept-alive connection; the answer is checked for its status only, as
// the Redis side reads its replies without building anything from them.
void ServerCall(benchmark::State& state, const std::string& path, const nlohmann::json& request) {
    Fixture& fixture = Fixture::Get();
    httplib::Client client(fixture.BaseUrl());
    client.set_ca_cert_path(fixture.Ca().string());
    client.enable_server_certificate_verification(true);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const httplib::Headers headers = {{"X-Authorization", fixture.Ticket(state.thread_index())}};
    const std::string body = request.dump();
    for (auto _ : state) {
        const auto reply = client.Post(path, headers, body, "application/json");
        if (!reply || reply->status != 200) state.SkipWithError(reply ? reply->body.c_str() : "no answer");
    }
    state.SetItemsProcessed(state.iterations());
}

void ServerAround(benchmark::State& state, const std::string& board) {
    ServerCall(state, "/Client/GetLeaderboardAroundPlayer",
               {{"StatisticName", board}, {"MaxResultsCount", kPage}});
}

void ServerMiddle(benchmark::State& state, const std::string& board) {
    ServerCall(
        state, "/Client/GetLeaderboard",
        {{"StatisticName", board}, {"StartPosition", Fixture::Get().Size() / 2}, {"MaxResultsCount", kPage}});
}

void RedisAround(benchmark::State& state, const std::string& board) {
    Fixture& fixture = Fixture::Get();
    if (!fixture.HasRedis()) return state.SkipWithError("redis-server is not installed");
    RedisClient redis(fixture.RedisAddress(), 1);
    const std::string& member = fixture.Member(state.thread_index());
    for (auto _ : state) {
        const int64_t rank = redis.Run({"ZREVRANK", board, member}).integer.value_or(0);
        const int64_t first = std::max<int64_t>(0, rank - kPage / 2);
        redis.Run(
            {"ZREVRANGE", board, std::to_string(first), std::to_string(first + kPage - 1), "WITHSCORES"});
    }
    state.SetItemsProcessed(state.iterations());
}

void RedisMiddle(benchmark::State& state, const std::string& board) {
    Fixture& fixture = Fixture::Get();
    if (!fixture.HasRedis()) return state.SkipWithError("redis-server is not installed");
    RedisClient redis(fixture.RedisAddress(), 1);
    const int64_t first = fixture.Size() / 2;
    for (auto _ : state)
        redis.Run(
            {"ZREVRANGE", board, std::to_string(first), std::to_string(first + kPage - 1), "WITHSCORES"});
    state.SetItemsProcessed(state.iterations());
}

// The rank lookup alone, on boards of each size built once: in the server's tree and in Redis.
struct LookupBoards {
    static LookupBoards& Get() {
        static LookupBoards boards;
        return boards;
    }
    std::map<int64_t, RankTree> trees;
    std::map<int64_t, std::vector<RankKey>> keys;

private:
    LookupBoards() {
        std::mt19937 random(3);
        Fixture& fixture = Fixture::Get();
        std::unique_ptr<RedisClient> redis;
        if (fixture.HasRedis())
            redis = std::make_unique<RedisClient>(fixture.RedisAddress(), 1, std::chrono::seconds(60));
        for (const int64_t size : kLookupSizes) {
            const int64_t before = ResidentKb();
            std::vector<std::vector<std::string>> batch;
            for (int64_t i = 0; i < size; ++i) {
                const RankKey key{static_cast<int64_t>(random() % 2'000'000'000), i, i};
                trees[size].Insert(key);
                if (keys[size].size() < 4096) keys[size].push_back(key);
                if (i % 1000 == 0) batch.push_back({"ZADD", "lookup" + std::to_string(size)});
                batch.back().push_back(std::to_string(key.value));
                batch.back().push_back("p" + std::to_string(i));
            }
            if (redis) redis->Pipeline(batch);
            std::fprintf(stderr, "tree of %lld players: %lld kB resident\n", static_cast<long long>(size),
                         static_cast<long long>(ResidentKb() - before));
        }
    }
};

void TreeLookup(benchmark::State& state, int64_t size) {
    LookupBoards& boards = LookupBoards::Get();
    const auto& keys = boards.keys[size];
    const RankTree& tree = boards.trees[size];
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(tree.PositionOf(keys[i++ % keys.size()]));
    state.SetItemsProcessed(state.iterations());
}

void RedisLookup(benchmark::State& state, int64_t size) {
    LookupBoards& boards = LookupBoards::Get();
    Fixture& fixture = Fixture::Get();
    if (!fixture.HasRedis()) return state.SkipWithError("redis-server is not installed");
    RedisClient redis(fixture.RedisAddress(), 1);
    const std::string board = "lookup" + std::to_string(size);
    const auto& keys = boards.keys[size];
    size_t i = 0;
    for (auto _ : state)
        redis.Run({"ZREVRANK", board, "p" + std::to_string(keys[i++ % keys.size()].accountId)});
    state.SetItemsProcessed(state.iterations());
}

// Prints as usual and keeps each benchmark's median throughput for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto rate = run.counters.find("items_per_second");
            if (run.aggregate_name == "median" && rate != run.counters.end())
                medians[run.run_name.function_name] = rate->second.value;
        }
    }
    std::map<std::string, double> medians;
};

void Register(const std::string& name, void (*body)(benchmark::State&, const std::string&),
              const std::string& board, int threads) {
    benchmark::RegisterBenchmark(name.c_str(), body, board)
        ->Threads(threads)
        ->UseRealTime()
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

void PrintRatio(const RatioReporter& reporter, const std::string& label, const std::string& ours,
                const std::string& theirs) {
    const auto a = reporter.medians.find(ours);
    const auto b = reporter.medians.find(theirs);
    if (a == reporter.medians.end() || b == reporter.medians.end() || b->second <= 0) return;
    std::printf("%-44s %12.0f/s %12.0f/s %8.2fx\n", label.c_str(), a->second, b->second,
                a->second / b->second);
}

}  // namespace
}  // namespace Caramora::Server

int main(int argc, char** argv) {
    using namespace Caramora::Server;
    for (const std::string board : kBoards) {
        Register("Around/server/" + board, ServerAround, board, kClients);
        Register("Around/redis/" + board, RedisAround, board, kClients);
        Register("Middle/server/" + board, ServerMiddle, board, kClients);
        Register("Middle/redis/" + board, RedisMiddle, board, kClients);
    }
    for (const int64_t size : kLookupSizes) {
        const std::string n = std::to_string(size);
        benchmark::RegisterBenchmark(("Lookup/tree/" + n).c_str(), TreeLookup, size)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("Lookup/redis/" + n).c_str(), RedisLookup, size)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-44s %14s %14s %9s\n", "median throughput", "server", "redis", "ratio");
    for (const std::string board : kBoards) {
        PrintRatio(reporter, "around player, " + board, "Around/server/" + board, "Around/redis/" + board);
        PrintRatio(reporter, "page at n/2, " + board, "Middle/server/" + board, "Middle/redis/" + board);
    }
    for (const int64_t size : kLookupSizes) {
        const std::string n = std::to_string(size);
        PrintRatio(reporter, "rank lookup, " + n + " players", "Lookup/tree/" + n, "Lookup/redis/" + n);
    }
    PrintRatio(reporter, "rank lookup in the tree, 10k against 1M", "Lookup/tree/10000",
               "Lookup/tree/1000000");
    benchmark::Shutdown();
    return 0;
}
