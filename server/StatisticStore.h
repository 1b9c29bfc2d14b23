#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/BoardIndex.h"
#include "server/SqlConnection.h"

namespace Caramora::Server {

struct LeaderboardRow {
    std::string playFabId;
    std::optional<std::string> displayName;
    std::optional<std::string> avatarUrl;
    int64_t value = 0;
    int64_t position = 0;  // 0-based
};

// How many players a board has and how many changes it has seen, as the record counts them.
struct BoardTotals {
    int64_t players = 0;
    int64_t changes = 0;
};

// Player statistic values per statistic and version, and the leaderboards ranked from them: higher
// values first, an equal value ranked by who reached it first. The table is the record; the ranks come
// from the boards in memory, which every change here is staged into.
class StatisticStore {
public:
    static constexpr int kMaxPage = 100;  // rows a leaderboard page holds at most

    StatisticStore(SqlConnection& db, BoardIndex& boards) : m_db(db), m_boards(boards) {}

    std::optional<int64_t> Value(const std::string& name, int64_t version, int64_t accountId);
    void Set(const std::string& name, int64_t version, int64_t accountId, int64_t value, int64_t nowMs);
    // Players ranked from `start` on, at most `count` of them.
    std::vector<LeaderboardRow> Ranked(const RankedBoard& board, int64_t start, int64_t count);
    // A page of `count` players with the given one about the middle (the top page when it has no value).
    std::vector<LeaderboardRow> Around(const RankedBoard& board, const std::string& name, int64_t version,
                                       int64_t accountId, int64_t count);
    int64_t Count(const std::string& name, int64_t version);
    BoardTotals Totals(const std::string& name, int64_t version);
    // Every player's place on the board, best first.
    void ForEachKey(const std::string& name, int64_t version,
                    const std::function<void(const RankKey&)>& visit);
    // Ranked from the table alone, without a board: O(n), for when no board can answer.
    int64_t PositionInRecord(const std::string& name, int64_t version, const RankKey& key);
    std::vector<RankKey> PageInRecord(const std::string& name, int64_t version, int64_t start, int64_t count);

    bool IsKnownName(const std::string& name);
    int64_t NameCount();
    void AddName(const std::string& name);
    // Marks the bots as seeded into a version; false when they already were.
    bool ClaimBotSeeding(const std::string& name, int64_t version);

private:
    std::optional<RankKey> KeyOf(const std::string& name, int64_t version, int64_t accountId);
    std::vector<LeaderboardRow> Rows(const std::vector<RankKey>& keys, int64_t firstPosition);

    SqlConnection& m_db;
    BoardIndex& m_boards;
};

}  // namespace Caramora::Server
