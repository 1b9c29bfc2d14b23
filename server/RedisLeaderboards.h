#pragma once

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
// every server. The statistics table stays the record: a board missing from Redis, or one that missed a
// move while Redis could not be reached, is written back from it.
class RedisLeaderboards : public BoardIndex {
public:
    RedisLeaderboards(RedisClient& redis, std::string keyPrefix);

    std::shared_ptr<const RankedBoard> Open(Database& db, const std::string& name, int64_t version) override;
    void Committed() override;

    static std::string Member(const RankKey& key);

private:
    class Board;

    std::string Key(const BoardId& id) const;
    // Writes the board back from storage when Redis has none of it, or always when `replace`.
    void Restore(Database& db, const BoardId& id, bool replace);

    RedisClient& m_redis;
    std::string m_prefix;
    std::mutex m_mutex;
    std::set<BoardId> m_checked;  // boards this server has seen in Redis or written back
    std::set<BoardId> m_stale;    // boards a committed move could not reach
};

}  // namespace Caramora::Server
