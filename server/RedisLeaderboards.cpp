#include "server/RedisLeaderboards.h"

#include <fmt/format.h>

#include <cmath>

#include "server/RecordBoard.h"
#include "server/StatisticStore.h"

namespace Caramora::Server {

namespace {

constexpr size_t kRestoreBatch = 1000;
constexpr size_t kMaxKnown = 4096;
constexpr auto kCheckEvery = std::chrono::seconds(5);
constexpr auto kForgetAfter = std::chrono::minutes(10);  // boards nobody read for this long are not checked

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

// A board on Redis that answers from the record when Redis fails mid-request.
class RedisLeaderboards::Board : public RankedBoard {
public:
    Board(RedisLeaderboards& owner, Database& db, BoardId id)
        : m_owner(owner), m_db(db), m_id(std::move(id)), m_key(owner.Key(m_id)) {}

    // Redis first; the record when Redis fails.
    template <class FromRedis, class FromRecord>
    auto Answer(FromRedis fromRedis, FromRecord fromRecord) const {
        try {
            return fromRedis();
        } catch (const RedisError& error) {
            m_owner.Lost(m_id, error);
            return fromRecord(RecordBoard(m_db, m_owner, m_id.first, m_id.second));
        }
    }

    int64_t PositionOf(const RankKey& key) const override {
        return Answer(
            [&] {
                const RedisValue rank = m_owner.m_redis.Run({"ZRANK", m_key, Member(key)});
                if (rank.integer) return *rank.integer;
                // Not on the board (yet): those with a higher value stand ahead.
                return Integer(m_owner.m_redis.Run({"ZCOUNT", m_key, "-inf", "(" + Score(key)}));
            },
            [&](const RankedBoard& record) { return record.PositionOf(key); });
    }

    std::vector<RankKey> Page(int64_t start, int64_t count) const override {
        if (start < 0 || count <= 0) return {};
        return Answer(
            [&] {
                std::vector<RankKey> page;
                const RedisValue reply =
                    m_owner.m_redis.Run({"ZRANGE", m_key, std::to_string(start),
                                         std::to_string(start + count - 1), "WITHSCORES"});
                for (size_t i = 0; i + 1 < reply.elements.size(); i += 2)
                    page.push_back(Decode(reply.elements[i].text.value_or(""),
                                          reply.elements[i + 1].text.value_or("0")));
                return page;
            },
            [&](const RankedBoard& record) { return record.Page(start, count); });
    }

    int64_t Size() const override {
        return Answer(
            [&] {
                return Integer(m_owner.m_redis.Run({"ZCARD", m_key}));
            },
            [&](const RankedBoard& record) { return record.Size(); });
    }

private:
    RedisLeaderboards& m_owner;
    Database& m_db;
    BoardId m_id;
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
    if (m_down) return std::make_shared<RecordBoard>(db, *this, name, version);
    bool check = false;
    {
        std::lock_guard lock(m_mutex);
        if (m_known.size() >= kMaxKnown)
            m_known.clear();  // only the sweeps forget them; the next read checks
        const auto [known, added] = m_known.insert_or_assign(id, Clock::now());
        check = added || m_suspect.count(id) > 0;
    }
    try {
        if (check) Verify(db, id);
    } catch (const RedisError& error) {
        Lost(id, error);
        return std::make_shared<RecordBoard>(db, *this, name, version);
    }
    return std::make_shared<Board>(*this, db, id);
}

void RedisLeaderboards::Verify(Database& db, const BoardId& id) {
    const std::string key = Key(id);
    std::vector<RedisValue> held;
    // Redis and the snapshot are read at the same point of the writers' order, so they agree unless
    // Redis lost something.
    const BoardTotals record = db.ReadFromTurn(
        [&] {
            held = m_redis.Pipeline({{"ZCARD", key}, {"GET", key + ":v"}});
        },
        [&](SqlConnection& connection) {
            return StatisticStore(connection, *this).Totals(id.first, id.second);
        });
    const int64_t players = Integer(held.at(0));
    const int64_t changes = held.at(1).text ? std::stoll(*held.at(1).text) : 0;
    if (players != record.players || changes != record.changes) {
        if (record.players > 0)
            fmt::print(
                stderr,
                "caramora-server: leaderboard {} {} on redis holds {} of {} players ({} of {} changes); "
                "rebuilding it\n",
                id.first, id.second, players, record.players, changes, record.changes);
        Rebuild(db, id);
    }
    std::lock_guard lock(m_mutex);
    m_suspect.erase(id);
}

void RedisLeaderboards::Rebuild(Database& db, const BoardId& id) {
    const std::string key = Key(id);
    db.Write([&](SqlConnection& connection) {
        StatisticStore statistics(connection, *this);
        // Written under another name and renamed in one step, so no server reads half a board.
        const std::string staging = key + ":restoring";
        std::vector<std::vector<std::string>> batch = {{"DEL", staging}};
        statistics.ForEachKey(id.first, id.second, [&](const RankKey& rank) {
            if (batch.back().size() >= 2 + 2 * kRestoreBatch || batch.back()[0] != "ZADD")
                batch.push_back({"ZADD", staging});
            batch.back().push_back(Score(rank));
            batch.back().push_back(Member(rank));
        });
        const bool empty = batch.size() == 1;
        batch.push_back({"MULTI"});
        if (empty)
            batch.push_back({"DEL", key});
        else
            batch.push_back({"RENAME", staging, key});
        batch.push_back({"SET", key + ":v", std::to_string(statistics.Totals(id.first, id.second).changes)});
        batch.push_back({"EXEC"});
        m_redis.Pipeline(batch);
    });
}

void RedisLeaderboards::Committing() {
    const std::vector<Move> moves = TakeStaged();
    if (moves.empty()) return;
    std::set<BoardId> boards;
    for (const Move& move : moves) boards.insert(move.board);
    {
        std::lock_guard lock(m_mutex);
        m_sent = boards;
    }
    if (m_down) {
        for (const BoardId& id : boards) Suspect(id);  // sent whole once Redis is back
        return;
    }
    // Sent before the commit, still in the writers' turn, so Redis takes the moves of every server in the
    // order the record does; one transaction for the whole write, so no reader sees a player twice or not
    // at all.
    std::vector<std::vector<std::string>> commands = {{"MULTI"}};
    std::map<BoardId, int64_t> changes;
    for (const Move& move : moves) {
        const std::string key = Key(move.board);
        if (move.from) commands.push_back({"ZREM", key, Member(*move.from)});
        commands.push_back({"ZADD", key, Score(move.to), Member(move.to)});
        changes[move.board] = move.changes;
    }
    for (const auto& [id, count] : changes)
        commands.push_back({"SET", Key(id) + ":v", std::to_string(count)});
    commands.push_back({"EXEC"});
    try {
        m_redis.Pipeline(commands);
    } catch (const RedisError& error) {
        // The write itself is stored and answered; its boards are checked, and rebuilt, once Redis answers.
        for (const BoardId& id : boards) Lost(id, error);
    }
}

void RedisLeaderboards::Committed() {
    std::lock_guard lock(m_mutex);
    m_sent.clear();
}

void RedisLeaderboards::Abandoned() noexcept {
    BoardIndex::Abandoned();
    // Redis may hold moves the record never took.
    std::lock_guard lock(m_mutex);
    m_suspect.insert(m_sent.begin(), m_sent.end());
    m_sent.clear();
}

void RedisLeaderboards::Suspect(const BoardId& id) {
    std::lock_guard lock(m_mutex);
    m_suspect.insert(id);
}

void RedisLeaderboards::Lost(const BoardId& id, const RedisError& error) {
    Suspect(id);
    if (!m_down.exchange(true))
        fmt::print(
            stderr,
            "caramora-server: redis cannot be reached ({}); leaderboards are answered from the database "
            "until it is back\n",
            error.what());
}

bool RedisLeaderboards::Reachable() {
    if (!m_down) return true;
    try {
        m_redis.Run({"PING"});
    } catch (const RedisError&) {
        return false;
    }
    fmt::print(stderr, "caramora-server: redis answers again; checking the leaderboards\n");
    std::lock_guard lock(m_mutex);
    for (const auto& [id, seen] : m_known) m_suspect.insert(id);
    m_down = false;
    return true;
}

void RedisLeaderboards::Maintain(Database& db) {
    if (!Reachable()) return;
    const auto now = Clock::now();
    std::vector<BoardId> due;
    {
        std::lock_guard lock(m_mutex);
        const bool sweep = now - m_lastSweep >= kCheckEvery;
        if (sweep) m_lastSweep = now;
        for (auto it = m_known.begin(); it != m_known.end();) {
            if (now - it->second > kForgetAfter) {
                m_suspect.erase(it->first);
                it = m_known.erase(it);
                continue;
            }
            if (sweep || m_suspect.count(it->first)) due.push_back(it->first);
            ++it;
        }
    }
    for (const BoardId& id : due) {
        try {
            Verify(db, id);
        } catch (const RedisError& error) {
            Lost(id, error);
            return;
        }
    }
}

}  // namespace Caramora::Server
