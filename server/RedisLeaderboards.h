#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "server/BoardIndex.h"
#include "server/RedisClient.h"

namespace Caramora::Server {

// The leaderboards as sorted sets on a Redis that every server shares, one key per statistic and version:
// the score is the negated value and the member the moment and the account in fixed-width hex, so Redis's
// own order (score, then member) is the board's. A new version is a new key, so a reset is one step for
// every server. The statistics table stays the record, and Redis is not trusted to keep what it was given
// (a flush, an eviction, a failover to an empty replica): beside each board a counter key holds how many
// changes it has seen, written with every move in the same transaction, and a board whose size or counter
// differs from the record's is rebuilt from it under a staging key and renamed into place. Boards are
// checked when first read, now and then after, and after any Redis error; while Redis cannot be reached,
// reads are answered from the record and writes go on, reaching Redis once it is back.
class RedisLeaderboards : public BoardIndex {
public:
    RedisLeaderboards(RedisClient& redis, std::string keyPrefix);

    std::shared_ptr<const RankedBoard> Open(Database& db, const std::string& name, int64_t version) override;
    void Committing() override;
    void Committed() override;
    void Abandoned() noexcept override;
    void Maintain(Database& db) override;

    static std::string Member(const RankKey& key);

private:
    class Board;
    using Clock = std::chrono::steady_clock;

    std::string Key(const BoardId& id) const;
    // Compares the board with the record in the writer's turn, and rebuilds it when they differ.
    void Verify(Database& db, const BoardId& id);
    void Rebuild(Database& db, const BoardId& id);
    // Redis failed: logged once per outage; `id`'s board is checked again once Redis answers.
    void Lost(const BoardId& id, const RedisError& error);
    void Suspect(const BoardId& id);
    bool Reachable();

    RedisClient& m_redis;
    std::string m_prefix;
    std::atomic<bool> m_down{false};
    std::mutex m_mutex;
    std::map<BoardId, Clock::time_point> m_known;  // boards read lately, with when they last were
    std::set<BoardId> m_suspect;                   // boards to check before they are trusted again
    std::set<BoardId> m_sent;                      // boards the transaction being committed moved
    Clock::time_point m_lastSweep{};
};

}  // namespace Caramora::Server
