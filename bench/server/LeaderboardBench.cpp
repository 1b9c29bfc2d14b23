// The leaderboards at a million players, side by side with Redis 7 in the same run, through the whole
// HTTPS server against Lua scripts doing the same work on loopback (the rows and the players' names), each
// side asking for random players: the page around a player, the page at the middle, the top 100, on a
// board where nearly every value is distinct and on one of eight values; UpdatePlayerStatistics against a
// ZADD on a Redis that syncs every write (appendfsync always); and the rank lookup alone at 10k, 100k and
// 1M players. Medians of five runs; the ratios (ours to Redis's) are printed at the end.
// CARAMORA_BENCH_PLAYERS sets a smaller board for a quick try; CARAMORA_BENCH_DATABASE=postgresql://...
// runs the server on PostgreSQL (the database is filled by the benchmark); CARAMORA_BENCH_THREADS sets the
// server's workers (default 8, the server's own default; as many as the clients lets every write in flight
// share a commit, as Redis's event loop shares one sync among its clients).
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
constexpr int kTickets = 4096;             // players with a session, drawn at random by every request
constexpr int64_t kFirstId = 100'000'000;  // the benchmark's players, clear of the bots' accounts
// Each name serves as the statistic's name on the server and as the sorted set's key in Redis.
// ValueOf tests for "FEW" by its text.
const char* const kBoards[] = {"DISTINCT", "FEW"};
// Not affected by CARAMORA_BENCH_PLAYERS. The last ratio in main names the 10000 and 1000000
// boards by hand, so those two sizes must stay for it to be printed.
const int64_t kLookupSizes[] = {10'000, 100'000, 1'000'000};

// ZREVRANK and ZREVRANGE of a hundred rows, with their names: what the server answers.
const char* const kAroundScript = R"lua(
local rank = redis.call('ZREVRANK', KEYS[1], ARGV[1]) or 0
local first = math.max(0, rank - 49)
local rows = redis.call('ZREVRANGE', KEYS[1], first, first + 99, 'WITHSCORES')
local members = {}
for i = 1, #rows, 2 do members[#members + 1] = rows[i] end
return {rows, redis.call('HMGET', KEYS[2], unpack(members))}
)lua";
const char* const kPageScript = R"lua(
local first = tonumber(ARGV[1])
local rows = redis.call('ZREVRANGE', KEYS[1], first, first + 99, 'WITHSCORES')
local members = {}
for i = 1, #rows, 2 do members[#members + 1] = rows[i] end
return {rows, redis.call('HMGET', KEYS[2], unpack(members))}
)lua";

int64_t Players() {
    const char* asked = std::getenv("CARAMORA_BENCH_PLAYERS");
    // Text that is not a number reads as 0 and becomes 1000. The floor also keeps m_players /
    // kClients above zero, which SeedStorage divides by: 1000 / 64 is 15.
    return asked ? std::max<int64_t>(1000, std::atoll(asked)) : 1'000'000;
}

int64_t ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
    return 0;
}

class Fixture {
public:
    static Fixture& Get() {
        // The language makes this initialisation happen once even when all client threads arrive
        // together; the others wait until it is done.
        static Fixture fixture;
        return fixture;
    }

    std::string BaseUrl() const { return m_server->BaseUrl(); }
    std::filesystem::path Ca() const { return m_server->CertificatePath(); }
    // A random player with a session: its ticket and its member on Redis.
    const std::pair<std::string, std::string>& Player(std::mt19937& random) const {
        return m_players[random() % m_players.size()];
    }
    bool HasRedis() const { return m_redis.Running() && m_durable.Running(); }
    std::string RedisAddress() const { return m_redis.Address(); }
    std::string DurableAddress() const { return m_durable.Address(); }
    int64_t Size() const { return m_size; }

private:
    Fixture()
        : m_size(Players()),
          m_redis(m_redisDir.Path()),
          m_durable(m_durableDir.Path(), 0, true),
          m_url(std::getenv("CARAMORA_BENCH_DATABASE") ? std::getenv("CARAMORA_BENCH_DATABASE")
                                                       : (m_dir.Path() / "caramora.db").string()) {
        SeedStorage();
        if (HasRedis()) {
            for (const std::string& address : {m_redis.Address(), m_durable.Address()}) SeedRedis(address);
        }
        m_keys.clear();
        BackendOptions options;
        options.dataDir = m_dir.Path();
        if (m_url.rfind("postgres", 0) == 0) options.databaseUrl = m_url;
        const char* threads = std::getenv("CARAMORA_BENCH_THREADS");
        const nlohmann::ordered_json config = {{"rateLimit", {{"requestsPerMinute", 0}}},
                                               {"threads", threads ? std::atoi(threads) : 8}};
        m_server = std::make_unique<BackendServer>(ServerConfig::FromJson(config), options);
        for (const char* board : kBoards) m_server->Boards().Open(m_server->Storage(), board, 0);
        m_server->Start();
    }

    // A million players written by the store itself, the same statements on SQLite and PostgreSQL.
    void SeedStorage() {
        Database db(m_url);
        Leaderboards unread;
        db.Write([&](SqlConnection& c) {
            c.Run("DELETE FROM sessions WHERE account_id >= ?1", kFirstId);
            c.Run("DELETE FROM statistics WHERE account_id >= ?1", kFirstId);
            c.Run("DELETE FROM statistic_totals WHERE name IN ('DISTINCT', 'FEW')");
            c.Run("DELETE FROM accounts WHERE id >= ?1", kFirstId);
            c.Run(
                "WITH RECURSIVE seq(i) AS (SELECT ?1 UNION ALL SELECT i + 1 FROM seq WHERE i < ?2)"
                " INSERT INTO accounts(id, playfab_id, title_player_id, display_name, origination, "
                "created_ms)"
                " SELECT i, 'B' || i, 'T' || i, 'Player' || i, 'Android', i FROM seq",
                kFirstId, kFirstId + m_size - 1);
            // Nearly every value distinct, or eight values shared by everyone.
            c.Run(
                "INSERT INTO statistics(name, version, account_id, value, rank_key, updated_ms)"
                " SELECT 'DISTINCT', 0, id, (id * 2654435761) % 2000000000, -((id * 2654435761) % "
                "2000000000), id"
                " FROM accounts WHERE id >= ?1",
                kFirstId);
            c.Run(
                "INSERT INTO statistics(name, version, account_id, value, rank_key, updated_ms)"
                " SELECT 'FEW', 0, id, (id * 40503) % 8, -((id * 40503) % 8), id FROM accounts WHERE id >= "
                "?1",
                kFirstId);
            c.Run(
                "INSERT INTO statistic_totals(name, version, players, changes)"
                " SELECT name, version, COUNT(*), COUNT(*) FROM statistics WHERE name IN ('DISTINCT', 'FEW')"
                " GROUP BY name, version");
        });
        db.Read([&](SqlConnection& c) {
            StatisticStore statistics(c, unread);
            for (const char* board : kBoards)
                statistics.ForEachKey(board, 0, [&](const RankKey& key) { m_keys[board].push_back(key); });
        });
        std::mt19937 random(42);
        db.Write([&](SqlConnection& c) {
            AccountStore accounts(c);
            for (int i = 0; i < kTickets; ++i) {
                const auto account = accounts.FindById(kFirstId + static_cast<int64_t>(random() % m_size));
                m_players.emplace_back(accounts.CreateSession(*account, 0, int64_t{1} << 50),
                                       "p" + std::to_string(account->id));
            }
        });
    }

    void SeedRedis(const std::string& address) {
        RedisClient redis(address, 1, std::chrono::seconds(120));
        for (const auto& [board, keys] : m_keys) {
            std::vector<std::vector<std::string>> batch;
            for (size_t i = 0; i < keys.size(); ++i) {
                if (i % 1000 == 0) batch.push_back({"ZADD", board});
                batch.back().push_back(std::to_string(keys[i].value));
                batch.back().push_back("p" + std::to_string(keys[i].accountId));
            }
            redis.Pipeline(batch);
        }
        std::vector<std::vector<std::string>> names;
        for (int64_t i = 0; i < m_size; ++i) {
            if (i % 1000 == 0) names.push_back({"HSET", "names"});
            names.back().push_back("p" + std::to_string(kFirstId + i));
            names.back().push_back("Player" + std::to_string(kFirstId + i));
        }
        redis.Pipeline(names);
    }

    Testing::TempDir m_dir;
    Testing::TempDir m_redisDir;
    Testing::TempDir m_durableDir;
    int64_t m_size;
    Testing::RedisProcess m_redis;
    Testing::RedisProcess m_durable;
    std::string m_url;
    std::unique_ptr<BackendServer> m_server;
    std::vector<std::pair<std::string, std::string>> m_players;
    std::map<std::string, std::vector<RankKey>> m_keys;
};

// One kept-alive connection per thread, a random player each request; the answer is checked for its
// status only, as the Redis side reads its replies without building anything from them.
void ServerCall(benchmark::State& state, const std::string& path,
                const std::function<nlohmann::json(std::mt19937&)>& request) {
    Fixture& fixture = Fixture::Get();
    httplib::Client client(fixture.BaseUrl());
    client.set_ca_cert_path(fixture.Ca().string());
    client.enable_server_certificate_verification(true);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    std::mt19937 random(static_cast<unsigned>(state.thread_index()) + 1);
    for (auto _ : state) {
        const httplib::Headers headers = {{"X-Authorization", fixture.Player(random).first}};
        const auto reply = client.Post(path, headers, request(random).dump(), "application/json");
        if (!reply || reply->status != 200) state.SkipWithError(reply ? reply->body.c_str() : "no answer");
    }
    state.SetItemsProcessed(state.iterations());
}

void RedisCall(benchmark::State& state, bool durable,
               const std::function<std::vector<std::string>(std::mt19937&)>& command) {
    Fixture& fixture = Fixture::Get();
    if (!fixture.HasRedis()) return state.SkipWithError("redis-server is not installed");
    RedisClient redis(durable ? fixture.DurableAddress() : fixture.RedisAddress(), 1);
    std::mt19937 random(static_cast<unsigned>(state.thread_index()) + 1);
    for (auto _ : state) redis.Run(command(random));
    state.SetItemsProcessed(state.iterations());
}

std::string Sha(const std::string& script) {
    RedisClient redis(Fixture::Get().RedisAddress(), 1);
    return redis.Run({"SCRIPT", "LOAD", script}).text.value_or("");
}

int64_t StartOf(const std::string& where) {
    return where == "middle" ? Fixture::Get().Size() / 2 : 0;
}

void ServerAround(benchmark::State& state, const std::string& board) {
    ServerCall(state, "/Client/GetLeaderboardAroundPlayer", [&](std::mt19937&) {
        return nlohmann::json{{"StatisticName", board}, {"MaxResultsCount", kPage}};
    });
}

void RedisAround(benchmark::State& state, const std::string& board) {
    if (!Fixture::Get().HasRedis()) return state.SkipWithError("redis-server is not installed");
    const std::string sha = Sha(kAroundScript);
    RedisCall(state, false, [&](std::mt19937& random) {
        return std::vector<std::string>{"EVALSHA", sha,     "2",
                                        board,     "names", Fixture::Get().Player(random).second};
    });
}

void ServerPage(benchmark::State& state, const std::string& boardAndWhere) {
    const std::string board = boardAndWhere.substr(0, boardAndWhere.find('/'));
    const int64_t start = StartOf(boardAndWhere.substr(board.size() + 1));
    ServerCall(state, "/Client/GetLeaderboard", [&](std::mt19937&) {
        return nlohmann::json{{"StatisticName", board}, {"StartPosition", start}, {"MaxResultsCount", kPage}};
    });
}

void RedisPage(benchmark::State& state, const std::string& boardAndWhere) {
    if (!Fixture::Get().HasRedis()) return state.SkipWithError("redis-server is not installed");
    const std::string board = boardAndWhere.substr(0, boardAndWhere.find('/'));
    const std::string start = std::to_string(StartOf(boardAndWhere.substr(board.size() + 1)));
    const std::string sha = Sha(kPageScript);
    RedisCall(state, false, [&](std::mt19937&) {
        return std::vector<std::string>{"EVALSHA", sha, "2", board, "names", start};
    });
}

void ServerUpdate(benchmark::State& state, const std::string& board) {
    ServerCall(state, "/Client/UpdatePlayerStatistics", [&](std::mt19937& random) {
        const nlohmann::json score = {{"StatisticName", board},
                                      {"Value", static_cast<int64_t>(random() % 2'000'000'000)}};
        return nlohmann::json{{"Statistics", {score}}};
    });
}

void RedisUpdate(benchmark::State& state, const std::string& board) {
    RedisCall(state, true, [&](std::mt19937& random) {
        return std::vector<std::string>{"ZADD", board, std::to_string(random() % 2'000'000'000),
                                        Fixture::Get().Player(random).second};
    });
}

// The rank lookup alone, on boards of each size built once, at random players of the whole board: in the
// server's tree and in Redis.
struct LookupBoards {
    static LookupBoards& Get() {
        static LookupBoards boards;
        return boards;
    }
    // Both maps are keyed by board size and filled in the constructor only.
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
                keys[size].push_back(key);
                if (i % 1000 == 0) batch.push_back({"ZADD", "lookup" + std::to_string(size)});
                batch.back().push_back(std::to_string(key.value));
                batch.back().push_back("p" + std::to_string(i));
            }
            if (redis) redis->Pipeline(batch);
            std::shuffle(keys[size].begin(), keys[size].end(), random);
            std::fprintf(stderr, "tree of %lld players: %lld kB resident\n", static_cast<long long>(size),
                         static_cast<long long>(ResidentKb() - before));
        }
    }
};

void TreeLookup(benchmark::State& state, int64_t size) {
    LookupBoards& boards = LookupBoards::Get();
    // The size has to be one of kLookupSizes. For another one the map would add an empty list, and
    // the loop would take a remainder by zero.
    const auto& keys = boards.keys[size];
    const RankTree& tree = boards.trees[size];
    size_t i = 0;
    // Goes round the stored keys, so successive lookups take different paths through the tree and
    // do not repeat one that is already in the cache.
    for (auto _ : state) benchmark::DoNotOptimize(tree.PositionOf(keys[i++ % keys.size()]));
    state.SetItemsProcessed(state.iterations());
}

void RedisLookup(benchmark::State& state, int64_t size) {
    LookupBoards& boards = LookupBoards::Get();
    Fixture& fixture = Fixture::Get();
    if (!fixture.HasRedis()) return state.SkipWithError("redis-server is not installed");
    RedisClient redis(fixture.RedisAddress(), 1);
    // Has to match the key that LookupBoards writes, such as "lookup10000".
    const std::string board = "lookup" + std::to_string(size);
    const auto& keys = boards.keys[size];
    size_t i = 0;
    // Each lookup includes a full round trip over loopback, while TreeLookup is a direct call
    // within the process.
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
            // With repetitions the library also reports a mean and other aggregates; only the
            // median is kept. It is stored under the function name, which has no suffix for
            // threads or repetitions and so equals the name given at registration.
            if (run.aggregate_name == "median" && rate != run.counters.end())
                medians[run.run_name.function_name] = rate->second.value;
        }
    }
    std::map<std::string, double> medians;
};

void Register(const std::string& name, void (*body)(benchmark::State&, const std::string&),
              const std::string& argument, int threads) {
    benchmark::RegisterBenchmark(name.c_str(), body, argument)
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
    std::printf("%-48s %12.0f/s %12.0f/s %8.2fx\n", label.c_str(), a->second, b->second,
                a->second / b->second);
}

}  // namespace
}  // namespace Caramora::Server

int main(int argc, char** argv) {
    using namespace Caramora::Server;
    for (const std::string board : kBoards) {
        Register("Around/server/" + board, ServerAround, board, kClients);
        Register("Around/redis/" + board, RedisAround, board, kClients);
        for (const std::string where : {"middle", "top"}) {
            Register("Page/server/" + board + "/" + where, ServerPage, board + "/" + where, kClients);
            Register("Page/redis/" + board + "/" + where, RedisPage, board + "/" + where, kClients);
        }
    }
    Register("Update/server", ServerUpdate, "DISTINCT", kClients);
    Register("Update/redis", RedisUpdate, "DISTINCT", kClients);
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
    std::printf("\n%-48s %14s %14s %9s\n", "median throughput", "server", "redis", "ratio");
    for (const std::string board : kBoards) {
        PrintRatio(reporter, "around player (Lua with names), " + board, "Around/server/" + board,
                   "Around/redis/" + board);
        for (const std::string where : {"middle", "top"})
            PrintRatio(reporter, "page at " + std::string(where == "middle" ? "n/2" : "0") + ", " + board,
                       "Page/server/" + board + "/" + where, "Page/redis/" + board + "/" + where);
    }
    PrintRatio(reporter, "UpdatePlayerStatistics / ZADD appendfsync always", "Update/server", "Update/redis");
    for (const int64_t size : kLookupSizes) {
        const std::string n = std::to_string(size);
        PrintRatio(reporter, "rank lookup, " + n + " players", "Lookup/tree/" + n, "Lookup/redis/" + n);
    }
    PrintRatio(reporter, "rank lookup in the tree, 10k against 1M", "Lookup/tree/10000",
               "Lookup/tree/1000000");
    benchmark::Shutdown();
    return 0;
}
