// The boards, in memory and on Redis, against a plain sort of the statistics table, on spreads of values
// that used to cost a walk over every tie, and across what can happen to a write: rolled back, missed
// while a board was out of memory, or left behind by a restart (on Redis: a Redis that lost its data).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

#include "server/AccountStore.h"
#include "server/Database.h"
#include "server/Leaderboards.h"
#include "server/RedisLeaderboards.h"
#include "server/StatisticStore.h"
#include "tests/common/Prerequisite.h"
#include "tests/server/RedisProcess.h"
#include "tests/server/TestServer.h"

namespace Caramora::Server {
namespace {

const char* const kBoard = "SCORE";

// SQLite in the test's folder, or the run's PostgreSQL cluster when it has one.
std::string Store(const Testing::TempDir& dir) {
    const std::string url = Testing::TestServer::PostgresUrl(Testing::TestServer::SchemaName(dir.Path()));
    return url.empty() ? (dir.Path() / "boards.db").string() : url;
}

class RankedBoardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_boards = MakeBoards();
        if (!m_boards) CARAMORA_MISSING_PREREQUISITE(m_unavailable);
        m_db.Observe(m_boards.get());
        m_boards->Open(m_db, kBoard, 0);  // open from the start, so every write below has to reach it
    }

    // A server's boards as it starts; null when they cannot be had here.
    virtual std::unique_ptr<BoardIndex> MakeBoards() { return std::make_unique<Leaderboards>(); }
    std::string m_unavailable;  // why MakeBoards() had none

    void AddPlayers(int count) {
        m_db.Write([&](SqlConnection& c) {
            AccountStore accounts(c);
            for (int i = 0; i < count; ++i) m_accounts.push_back(accounts.Create("", "", "Android", i).id);
        });
    }

    struct Score {
        size_t player;
        int64_t value;
        int64_t atMs;
    };

    // One transaction for all of `scores`.
    void Write(const std::vector<Score>& scores) {
        m_db.Write([&](SqlConnection& c) {
            StatisticStore statistics(c, *m_boards);
            for (const Score& score : scores)
                statistics.Set(kBoard, 0, m_accounts[score.player], score.value, score.atMs);
        });
        for (const Score& score : scores) {
            auto& [known, since] = m_truth[m_accounts[score.player]];
            if (known != score.value || since == 0) since = score.atMs;
            known = score.value;
        }
    }
    void Write(size_t player, int64_t value, int64_t atMs) { Write({{player, value, atMs}}); }

    // Every player ranked the way the rules say, from what was written.
    std::vector<RankKey> Expected() const {
        std::vector<RankKey> keys;
        for (const auto& [account, state] : m_truth) keys.push_back({state.first, state.second, account});
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    void ExpectMatches(BoardIndex& boards) {
        const auto expected = Expected();
        const auto board = boards.Open(m_db, kBoard, 0);
        ASSERT_EQ(board->Size(), static_cast<int64_t>(expected.size()));
        EXPECT_EQ(board->Page(0, board->Size()), expected);
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(board->PositionOf(expected[i]), static_cast<int64_t>(i)) << "player " << i;
    }

    Testing::TempDir m_dir;
    Database m_db{Store(m_dir)};
    std::unique_ptr<BoardIndex> m_boards;
    std::vector<int64_t> m_accounts;
    std::map<int64_t, std::pair<int64_t, int64_t>> m_truth;  // account -> {value, reached at}
};

enum class Engine { kMemory, kRedis };

struct Spread {
    const char* name;
    Engine engine;
    int distinctValues;  // this many values, about as many below zero as above
    int players;
    int writes;
};

class RankedBoardsSpreadTest : public RankedBoardsTest, public ::testing::WithParamInterface<Spread> {
protected:
    std::unique_ptr<BoardIndex> MakeBoards() override {
        if (GetParam().engine == Engine::kMemory) return RankedBoardsTest::MakeBoards();
        static const Testing::TempDir folder;
        static const Testing::RedisProcess redis(folder.Path());
        if (!redis.Running()) {
            m_unavailable = redis.Problem();
            return nullptr;
        }
        if (!m_redis) m_redis = std::make_unique<RedisClient>(redis.Address());
        return std::make_unique<RedisLeaderboards>(*m_redis, m_dir.Path().filename().string() + ":");
    }

    // What a server finds when it starts again: its own memory empty, and a Redis that lost its data.
    std::unique_ptr<BoardIndex> Restart() {
        if (m_redis) m_redis->Run({"FLUSHALL"});
        return MakeBoards();
    }

    std::unique_ptr<RedisClient> m_redis;
};

TEST_P(RankedBoardsSpreadTest, PositionsAndPagesMatchASortOfTheTable) {
    const Spread spread = GetParam();
    AddPlayers(spread.players);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(-spread.distinctValues / 2, (spread.distinctValues - 1) / 2);
    std::uniform_int_distribution<size_t> player(0, m_accounts.size() - 1);
    // Every player once, then moves up and down (and repeats of the same value, which keep their moment).
    std::vector<Score> batch;
    for (size_t i = 0; i < m_accounts.size(); ++i)
        batch.push_back({i, value(random), 1000 + static_cast<int64_t>(i)});
    Write(batch);
    // Several moves per transaction, a few of them by the same player.
    for (int i = 0; i < spread.writes; i += 8) {
        batch.clear();
        for (int j = i; j < std::min(i + 8, spread.writes); ++j)
            batch.push_back({player(random), value(random), 5000 + j / 3});
        Write(batch);
    }
    ExpectMatches(*m_boards);

    const auto expected = Expected();
    const auto board = m_boards->Open(m_db, kBoard, 0);
    for (int64_t start :
         {int64_t{0}, int64_t{1}, board->Size() / 2, board->Size() - 3, board->Size(), board->Size() + 10}) {
        const auto page = board->Page(start, 5);
        const auto from = std::min<size_t>(static_cast<size_t>(start), expected.size());
        const auto to = std::min<size_t>(from + 5, expected.size());
        EXPECT_EQ(page, std::vector<RankKey>(expected.begin() + from, expected.begin() + to)) << start;
    }
    // A restart reads the same board back from storage.
    const auto restarted = Restart();
    ExpectMatches(*restarted);
}

INSTANTIATE_TEST_SUITE_P(Spreads, RankedBoardsSpreadTest,
                         ::testing::Values(Spread{"distinct", Engine::kMemory, 1'000'000, 300, 600},
                                           Spread{"fewValues", Engine::kMemory, 3, 300, 600},
                                           Spread{"allTied", Engine::kMemory, 1, 120, 200},
                                           Spread{"single", Engine::kMemory, 5, 1, 4},
                                           Spread{"distinctOnRedis", Engine::kRedis, 1'000'000, 300, 600},
                                           Spread{"fewValuesOnRedis", Engine::kRedis, 3, 300, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RankedBoardsTest, ARolledBackWriteLeavesNoTraceOnTheBoard) {
    AddPlayers(3);
    Write(0, 10, 1);
    Write(1, 20, 2);
    EXPECT_THROW(m_db.Write([&](SqlConnection& c) {
        StatisticStore statistics(c, *m_boards);
        statistics.Set(kBoard, 0, m_accounts[2], 99, 3);
        statistics.Set(kBoard, 0, m_accounts[0], 50, 3);
        throw std::runtime_error("refused half way");
    }),
                 std::runtime_error);
    ExpectMatches(*m_boards);
    Write(2, 15, 4);  // the next write is not mixed with the abandoned one
    ExpectMatches(*m_boards);
}

// Writes that arrive together share a transaction; one of them failing must undo it alone, on the
// board as in the table.
TEST_F(RankedBoardsTest, WritesCommittedTogetherFailAlone) {
    constexpr int kThreads = 8;
    constexpr int kPlayersEach = 5;
    constexpr int kWritesEach = 60;
    AddPlayers(kThreads * kPlayersEach);
    std::mutex truthMutex;
    std::vector<std::thread> threads;
    int refused = 0;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kWritesEach; ++i) {
                const size_t player = static_cast<size_t>(t * kPlayersEach + i % kPlayersEach);
                const int64_t value = (i * 7919 + t) % 1000;
                const int64_t atMs = 1000 + i;
                const bool fails = i % 3 == 2;
                try {
                    m_db.Write([&](SqlConnection& c) {
                        StatisticStore(c, *m_boards).Set(kBoard, 0, m_accounts[player], value, atMs);
                        if (fails) throw std::runtime_error("refused after the move");
                    });
                } catch (const std::runtime_error&) {
                    std::lock_guard lock(truthMutex);
                    ++refused;
                    continue;
                }
                std::lock_guard lock(truthMutex);
                auto& [known, since] = m_truth[m_accounts[player]];
                if (known != value || since == 0) since = atMs;
                known = value;
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(refused, kThreads * (kWritesEach / 3));
    ExpectMatches(*m_boards);
    const auto stored = m_db.Read([&](SqlConnection& c) {
        std::map<int64_t, int64_t> values;
        StatisticStore(c, *m_boards).ForEachKey(kBoard, 0, [&](const RankKey& key) {
            values[key.accountId] = key.value;
        });
        return values;
    });
    for (const auto& [account, state] : m_truth) EXPECT_EQ(stored.at(account), state.first);
}

TEST_F(RankedBoardsTest, ABoardOutOfMemoryComesBackWithTheWritesItMissed) {
    Leaderboards oneBoard(1);
    m_db.Observe(&oneBoard);
    AddPlayers(4);
    const auto write = [&](size_t player, int64_t value, int64_t atMs, const char* name) {
        m_db.Write([&](SqlConnection& c) {
            StatisticStore(c, oneBoard).Set(name, 0, m_accounts[player], value, atMs);
        });
    };
    for (size_t i = 0; i < 4; ++i) write(i, static_cast<int64_t>(i), 1, kBoard);
    oneBoard.Open(m_db, kBoard, 0);
    oneBoard.Open(m_db, "OTHER", 0);  // pushes the first board out
    write(0, 100, 2, kBoard);
    const auto back = oneBoard.Open(m_db, kBoard, 0);
    EXPECT_EQ(back->PositionOf({100, 2, m_accounts[0]}), 0);
    EXPECT_EQ(back->Size(), 4);
    for (size_t i = 0; i < 4; ++i)
        m_truth[m_accounts[i]] = {i == 0 ? 100 : static_cast<int64_t>(i), i == 0 ? 2 : 1};
    ExpectMatches(oneBoard);
}

TEST(RedisBoardsTest, AWriteAnsweredWhileRedisWasAwayReachesTheBoardWhenItIsBack) {
    Testing::TempDir dir;
    auto redis = std::make_unique<Testing::RedisProcess>(dir.Path());
    if (!redis->Running()) CARAMORA_MISSING_PREREQUISITE(redis->Problem());
    const int port = redis->Port();
    Database db(Store(dir));
    RedisClient client(redis->Address());
    RedisLeaderboards boards(client, "away:");
    db.Observe(&boards);
    std::vector<int64_t> accounts;
    db.Write([&](SqlConnection& c) {
        for (int i = 0; i < 2; ++i) accounts.push_back(AccountStore(c).Create("", "", "Android", i).id);
    });
    const auto write = [&](size_t player, int64_t value) {
        db.Write(
            [&](SqlConnection& c) { StatisticStore(c, boards).Set(kBoard, 0, accounts[player], value, 1); });
    };
    boards.Open(db, kBoard, 0);
    write(0, 10);

    const std::vector<RankKey> expected = {{20, 1, accounts[1]}, {10, 1, accounts[0]}};
    redis.reset();  // gone, with what it held
    EXPECT_NO_THROW(write(1, 20)) << "the write is stored, so it is answered";
    EXPECT_EQ(boards.Open(db, kBoard, 0)->Page(0, 10), expected) << "read from the record meanwhile";
    redis = std::make_unique<Testing::RedisProcess>(dir.Path(), port);
    ASSERT_TRUE(redis->Running()) << redis->Problem();

    boards.Maintain(db);  // the server's maintenance finds Redis back
    EXPECT_EQ(client.Run({"ZCARD", "away:board:0:" + std::string(kBoard)}).integer, 2);
    EXPECT_EQ(boards.Open(db, kBoard, 0)->Page(0, 10), expected);
}

}  // namespace
}  // namespace Caramora::Server
