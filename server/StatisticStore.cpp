#include "server/StatisticStore.h"

#include <algorithm>

namespace Caramora::Server {

// Rows are ranked by (rank_key, updated_ms, account_id) ascending, rank_key being the negated value: one
// direction throughout, so "the players ahead of this one" is a single index range a query can seek into.
// The histogram (players per value) and the totals answer positions and counts without walking every player.

namespace {

#define ROW_COLUMNS "a.playfab_id, a.display_name, a.avatar_url, s.value"

}  // namespace

std::optional<int64_t> StatisticStore::Value(const std::string& name, int64_t version, int64_t accountId) {
    SqliteStatement& statement =
        m_db.Query("SELECT value FROM statistics WHERE name = ?1 AND version = ?2 AND account_id = ?3", name,
                   version, accountId);
    if (!statement.Step()) return std::nullopt;
    const int64_t value = statement.Int(0);
    statement.Reset();
    return value;
}

void StatisticStore::AdjustHistogram(const std::string& name, int64_t version, int64_t value, int64_t delta) {
    m_db.Run(
        "INSERT INTO statistic_histogram(name, version, value, players) VALUES(?1, ?2, ?3, ?4)"
        " ON CONFLICT(name, version, value) DO UPDATE SET players = players + excluded.players",
        name, version, value, delta);
    if (delta < 0)
        m_db.Run(
            "DELETE FROM statistic_histogram WHERE name = ?1 AND version = ?2 AND value = ?3 AND players <= "
            "0",
            name, version, value);
}

void StatisticStore::Set(const std::string& name, int64_t version, int64_t accountId, int64_t value,
                         int64_t nowMs) {
    const auto old = Value(name, version, accountId);
    if (old == value)
        return;  // the moment a value was reached decides ties, so an unchanged one keeps its rank
    if (old) {
        m_db.Run(
            "UPDATE statistics SET value = ?4, rank_key = -?4, updated_ms = ?5"
            " WHERE name = ?1 AND version = ?2 AND account_id = ?3",
            name, version, accountId, value, nowMs);
        AdjustHistogram(name, version, *old, -1);
    } else {
        m_db.Run(
            "INSERT INTO statistics(name, version, account_id, value, rank_key, updated_ms)"
            " VALUES(?1, ?2, ?3, ?4, -?4, ?5)",
            name, version, accountId, value, nowMs);
        m_db.Run(
            "INSERT INTO statistic_totals(name, version, players) VALUES(?1, ?2, 1)"
            " ON CONFLICT(name, version) DO UPDATE SET players = players + 1",
            name, version);
    }
    AdjustHistogram(name, version, value, 1);
}

std::vector<LeaderboardRow> StatisticStore::Rows(SqliteStatement& statement, int64_t firstPosition) {
    std::vector<LeaderboardRow> rows;
    while (statement.Step()) {
        LeaderboardRow row;
        row.playFabId = statement.Text(0);
        if (!statement.IsNull(1)) row.displayName = statement.Text(1);
        if (!statement.IsNull(2)) row.avatarUrl = statement.Text(2);
        row.value = statement.Int(3);
        row.position = firstPosition + static_cast<int64_t>(rows.size());
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<LeaderboardRow> StatisticStore::Ranked(const std::string& name, int64_t version, int64_t start,
                                                   int64_t count) {
    // The page is cut from the ranking index alone; only its own rows are joined to their accounts.
    return Rows(m_db.Query("SELECT " ROW_COLUMNS
                           " FROM (SELECT account_id, value, rank_key, updated_ms FROM statistics"
                           "  WHERE name = ?1 AND version = ?2 ORDER BY rank_key, updated_ms, account_id"
                           "  LIMIT ?3 OFFSET ?4) s JOIN accounts a ON a.id = s.account_id"
                           " ORDER BY s.rank_key, s.updated_ms, s.account_id",
                           name, version, count, start),
                start);
}

std::optional<StatisticStore::RankKey> StatisticStore::KeyOf(const std::string& name, int64_t version,
                                                             int64_t accountId) {
    SqliteStatement& own = m_db.Query(
        "SELECT rank_key, updated_ms FROM statistics WHERE name = ?1 AND version = ?2 AND account_id = ?3",
        name, version, accountId);
    if (!own.Step()) return std::nullopt;
    const RankKey key{own.Int(0), own.Int(1), accountId};
    own.Reset();
    return key;
}

int64_t StatisticStore::PositionOf(const std::string& name, int64_t version, const RankKey& key) {
    SqliteStatement& higher = m_db.Query(
        "SELECT COALESCE(SUM(players), 0) FROM statistic_histogram WHERE name = ?1 AND version = ?2 AND "
        "value > ?3",
        name, version, -key.rankKey);
    higher.Step();
    int64_t position = higher.Int(0);
    higher.Reset();
    SqliteStatement& tied = m_db.Query(
        "SELECT COUNT(*) FROM statistics WHERE name = ?1 AND version = ?2 AND rank_key = ?3"
        " AND (updated_ms, account_id) < (?4, ?5)",
        name, version, key.rankKey, key.updatedMs, key.accountId);
    tied.Step();
    position += tied.Int(0);
    tied.Reset();
    return position;
}

std::vector<LeaderboardRow> StatisticStore::Around(const std::string& name, int64_t version,
                                                   int64_t accountId, int64_t count) {
    const auto key = KeyOf(name, version, accountId);
    if (!key) return Ranked(name, version, 0, count);  // no value: the player stands at position 0
    const int64_t position = PositionOf(name, version, *key);
    const int64_t after = std::max<int64_t>(0, Count(name, version) - position - 1);
    // Half the page above the player; near the bottom, more above so the page stays full.
    int64_t above = std::min(position, std::max((count - 1) / 2, count - 1 - after));
    auto rows =
        Rows(m_db.Query("SELECT " ROW_COLUMNS " FROM statistics s JOIN accounts a ON a.id = s.account_id"
                        " WHERE s.name = ?1 AND s.version = ?2"
                        " AND (s.rank_key, s.updated_ms, s.account_id) < (?3, ?4, ?5)"
                        " ORDER BY s.rank_key DESC, s.updated_ms DESC, s.account_id DESC LIMIT ?6",
                        name, version, key->rankKey, key->updatedMs, key->accountId, above),
             0);
    std::reverse(rows.begin(), rows.end());
    above = static_cast<int64_t>(rows.size());
    auto below =
        Rows(m_db.Query("SELECT " ROW_COLUMNS " FROM statistics s JOIN accounts a ON a.id = s.account_id"
                        " WHERE s.name = ?1 AND s.version = ?2"
                        " AND (s.rank_key, s.updated_ms, s.account_id) >= (?3, ?4, ?5)"
                        " ORDER BY s.rank_key, s.updated_ms, s.account_id LIMIT ?6",
                        name, version, key->rankKey, key->updatedMs, key->accountId, count - above),
             0);
    rows.insert(rows.end(), std::make_move_iterator(below.begin()), std::make_move_iterator(below.end()));
    for (size_t i = 0; i < rows.size(); ++i) rows[i].position = position - above + static_cast<int64_t>(i);
    return rows;
}

int64_t StatisticStore::Count(const std::string& name, int64_t version) {
    SqliteStatement& statement = m_db.Query(
        "SELECT COALESCE(SUM(players), 0) FROM statistic_histogram WHERE name = ?1 AND version = ?2", name,
        version);
    statement.Step();
    const int64_t count = statement.Int(0);
    statement.Reset();
    return count;
}

bool StatisticStore::IsKnownName(const std::string& name) {
    SqliteStatement& statement = m_db.Query("SELECT 1 FROM statistic_names WHERE name = ?1", name);
    const bool known = statement.Step();
    statement.Reset();
    return known;
}

int64_t StatisticStore::NameCount() {
    SqliteStatement& statement = m_db.Query("SELECT COUNT(*) FROM statistic_names");
    statement.Step();
    const int64_t count = statement.Int(0);
    statement.Reset();
    return count;
}

void StatisticStore::AddName(const std::string& name) {
    m_db.Run("INSERT OR IGNORE INTO statistic_names(name) VALUES(?1)", name);
}

bool StatisticStore::ClaimBotSeeding(const std::string& name, int64_t version) {
    m_db.Run("INSERT OR IGNORE INTO bot_seeds(name, version) VALUES(?1, ?2)", name, version);
    return m_db.Changes() > 0;
}

}  // namespace Caramora::Server
