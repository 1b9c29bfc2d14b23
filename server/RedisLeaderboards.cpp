/*
 * Serves leaderboard positions and pages from Redis sorted sets and keeps those in step with the
 * statistics table. Open hands out a Board for one key and first restores it if this server has
 * not checked it yet or has marked it stale. Committed sends the staged moves and marks their
 * boards stale when that fails, which leads the next Open to restore them. The mutex guards only
 * the checked and stale sets and is not held across Redis or database calls.
 */
#include "server/RedisLeaderboards.h"

#include <fmt/format.h>

#include <cmath>

#include "server/StatisticStore.h"

namespace Caramora::Server {

namespace {

constexpr size_t kRestoreBatch = 1000;
constexpr size_t kMaxChecked = 4096;  // forgotten beyond this: checking a board again costs one ZCARD

// Redis ranks from the lowest score up, so negating puts the highest value first: 70 and 50 become
// -70 and -50, and 70 gets rank 0.
std::string Score(const RankKey& key) {
    return std::to_string(-key.value);
}

int64_t Integer(const RedisValue& value) {
    return value.integer.value_or(0);
}

// Undoes Member and Score: 16 hex digits of time, 16 of account, and the negated value. Redis
// keeps scores as doubles, so the text is read as one and rounded; whole numbers stay exact up to
// 2^53.
RankKey Decode(const std::string& member, const std::string& score) {
    if (member.size() != 32) throw RedisError("redis: a board member is not ours");
    RankKey key;
    key.updatedMs = static_cast<int64_t>(std::stoull(member.substr(0, 16), nullptr, 16));
    key.accountId = static_cast<int64_t>(std::stoull(member.substr(16), nullptr, 16));
    key.value = -std::llround(std::stod(score));
    return key;
}

}  // namespace

// Holds only the key, so each call asks Redis and sees moves sent since the board was opened.
class RedisLeaderboards::Board : public RankedBoard {
public:
    Board(RedisClient& redis, std::string key) : m_redis(redis), m_key(std::move(key)) {}

    // ZRANK finds the player only if both the time and the account match. Otherwise the "(" makes
    // the bound exclusive: for a value of 70, only scores below -70 count, so ties are not ahead.
    int64_t PositionOf(const RankKey& key) const override {
        const RedisValue rank = m_redis.Run({"ZRANK", m_key, Member(key)});
        if (rank.integer) return *rank.integer;
        // Not on the board (yet): those with a higher value stand ahead.
        return Integer(m_redis.Run({"ZCOUNT", m_key, "-inf", "(" + Score(key)}));
    }

    std::vector<RankKey> Page(int64_t start, int64_t count) const override {
        std::vector<RankKey> page;
        if (start < 0 || count <= 0) return page;
        // The end of ZRANGE is inclusive, so 5 players from 10 on are 10 to 14. Members and scores
        // alternate in the reply, hence the steps of two.
        const RedisValue reply = m_redis.Run(
            {"ZRANGE", m_key, std::to_string(start), std::to_string(start + count - 1), "WITHSCORES"});
        for (size_t i = 0; i + 1 < reply.elements.size(); i += 2)
            page.push_back(
                Decode(reply.elements[i].text.value_or(""), reply.elements[i + 1].text.value_or("0")));
        return page;
    }

    int64_t Size() const override { return Integer(m_redis.Run({"ZCARD", m_key})); }

private:
    RedisClient& m_redis;
    std::string m_key;
};

RedisLeaderboards::RedisLeaderboards(RedisClient& redis, std::string keyPrefix)
    : m_redis(redis), m_prefix(std::move(keyPrefix)) {}

// Zero padding makes text order match number order, so among equal values the earlier time comes
// first, then the lower account id.
std::string RedisLeaderboards::Member(const RankKey& key) {
    return fmt::format("{:016x}{:016x}", static_cast<uint64_t>(key.updatedMs),
                       static_cast<uint64_t>(key.accountId));
}

std::string RedisLeaderboards::Key(const BoardId& id) const {
    return fmt::format("{}board:{}:{}", m_prefix, id.second, id.first);
}

std::shared_ptr<const RankedBoard> RedisLeaderboards::Open(Database& db, const std::string& name,
                                                           int64_t version) {
    const BoardId id{name, version};
    bool checked = false;
    bool stale = false;
    {
        std::lock_guard lock(m_mutex);
        checked = m_checked.count(id) > 0;
        stale = m_stale.count(id) > 0;
    }
    if (!checked || stale) Restore(db, id, stale);
    return std::make_shared<Board>(m_redis, Key(id));
}

void RedisLeaderboards::Restore(Database& db, const BoardId& id, bool replace) {
    const std::string key = Key(id);
    db.Write([&](SqliteConnection& connection) {
        StatisticStore statistics(connection, *this);
        // Redis removes a sorted set that becomes empty, so a count of 0 also means a missing key.
        // A stale board skips this test because it may be present yet lack a move.
        if (!replace && Integer(m_redis.Run({"ZCARD", key})) > 0) return;
        // Written under another name and renamed in one step, so no server reads half a board.
        const std::string staging = key + ":restoring";
        // Clears what an interrupted restore may have left, as ZADD would add to it.
        std::vector<std::vector<std::string>> batch = {{"DEL", staging}};
        statistics.ForEachKey(id.first, id.second, [&](const RankKey& rank) {
            // Opens a ZADD after the DEL and again after every 1000 players: 2500 players make
            // commands of 1000, 1000 and 500.
            if (batch.back().size() >= 2 + 2 * kRestoreBatch || batch.back()[0] != "ZADD")
                batch.push_back({"ZADD", staging});
            batch.back().push_back(Score(rank));
            batch.back().push_back(Member(rank));
        });
        // With no players there is no staging key, and RENAME fails on a missing key, so the board
        // is deleted instead.
        if (batch.size() == 1)
            batch.push_back({"DEL", key});
        else
            batch.push_back({"RENAME", staging, key});
        m_redis.Pipeline(batch);
    });
    // Reached only when the pipeline went through; an exception leaves the marks as they were, and
    // the next Open tries again.
    std::lock_guard lock(m_mutex);
    if (m_checked.size() >= kMaxChecked) m_checked.clear();
    m_checked.insert(id);
    m_stale.erase(id);
}

void RedisLeaderboards::Committed() {
    const std::vector<Move> moves = TakeStaged();
    if (moves.empty()) return;
    // One transaction for the whole write, so no reader sees a player twice or not at all.
    std::vector<std::vector<std::string>> commands = {{"MULTI"}};
    for (const Move& move : moves) {
        const std::string key = Key(move.board);
        // The member contains the time, so a player's new entry is usually a different member and
        // ZADD alone would leave the old one standing.
        if (move.from) commands.push_back({"ZREM", key, Member(*move.from)});
        commands.push_back({"ZADD", key, Score(move.to), Member(move.to)});
    }
    commands.push_back({"EXEC"});
    try {
        m_redis.Pipeline(commands);
    } catch (const RedisError& error) {
        // The write itself is stored and answered; its boards are written back whole when next read.
        fmt::print(stderr, "caramora-server: leaderboard moves not sent ({}); the boards will be restored\n",
                   error.what());
        std::lock_guard lock(m_mutex);
        for (const Move& move : moves) m_stale.insert(move.board);
    }
}

}  // namespace Caramora::Server
