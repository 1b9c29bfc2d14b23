#include "server/StatisticStore.h"

#include <algorithm>
#include <unordered_map>

namespace Caramora::Server {

// Rows carry rank_key, the negated value, so that the ranking index runs one direction throughout and a
// board is read from storage best first.

std::optional<int64_t> StatisticStore::Value(const std::string& name, int64_t version, int64_t accountId) {
    const auto key = KeyOf(name, version, accountId);
    if (!key) return std::nullopt;
    return key->value;
}

void StatisticStore::Set(const std::string& name, int64_t version, int64_t accountId, int64_t value,
                         int64_t nowMs) {
    const auto old = KeyOf(name, version, accountId);
    if (old && old->value == value)
        return;  // the moment a value was reached decides ties, so an unchanged one keeps its rank
    SqlStatement* totals = nullptr;
    if (old) {
        m_db.Run(
            "UPDATE statistics SET value = ?4, rank_key = -?4, updated_ms = ?5"
            " WHERE name = ?1 AND version = ?2 AND account_id = ?3",
            name, version, accountId, value, nowMs);
        totals = &m_db.Query(
            "UPDATE statistic_totals SET changes = changes + 1 WHERE name = ?1 AND version = ?2"
            " RETURNING changes",
            name, version);
    } else {
        m_db.Run(
            "INSERT INTO statistics(name, version, account_id, value, rank_key, updated_ms)"
            " VALUES(?1, ?2, ?3, ?4, -?4, ?5)",
            name, version, accountId, value, nowMs);
        totals = &m_db.Query(
            "INSERT INTO statistic_totals(name, version, players, changes) VALUES(?1, ?2, 1, 1)"
            " ON CONFLICT(name, version) DO UPDATE SET players = statistic_totals.players + 1,"
            " changes = statistic_totals.changes + 1 RETURNING changes",
            name, version);
    }
    const int64_t changes = totals->Step() ? totals->Int(0) : 0;
    totals->Reset();
    m_boards.Stage(name, version, old, RankKey{value, nowMs, accountId}, changes);
}

std::vector<LeaderboardRow> StatisticStore::Rows(const std::vector<RankKey>& keys, int64_t firstPosition) {
    // The profiles of a whole page in one statement: ?1 to ?100, the places past the page left null.
    static const std::string kProfiles = [] {
        std::string sql = "SELECT id, playfab_id, display_name, avatar_url FROM accounts WHERE id IN (";
        for (int i = 1; i <= kMaxPage; ++i) sql += (i > 1 ? ", ?" : "?") + std::to_string(i);
        return sql + ")";
    }();
    std::vector<LeaderboardRow> rows;
    for (size_t first = 0; first < keys.size(); first += kMaxPage) {
        const size_t end = std::min(keys.size(), first + kMaxPage);
        SqlStatement& profiles = m_db.Query(kProfiles.c_str());
        for (size_t i = first; i < first + kMaxPage; ++i) {
            if (i < end)
                profiles.Bind(static_cast<int>(i - first + 1), keys[i].accountId);
            else
                profiles.Bind(static_cast<int>(i - first + 1), nullptr);
        }
        std::unordered_map<int64_t, LeaderboardRow> found;
        while (profiles.Step()) {
            LeaderboardRow& row = found[profiles.Int(0)];
            row.playFabId = profiles.Text(1);
            if (!profiles.IsNull(2)) row.displayName = profiles.Text(2);
            if (!profiles.IsNull(3)) row.avatarUrl = profiles.Text(3);
        }
        profiles.Reset();
        for (size_t i = first; i < end; ++i) {
            const auto it = found.find(keys[i].accountId);
            if (it == found.end()) continue;  // cannot happen: statistics reference their account
            LeaderboardRow row = it->second;
            row.value = keys[i].value;
            row.position = firstPosition + static_cast<int64_t>(rows.size());
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::vector<LeaderboardRow> StatisticStore::Ranked(const RankedBoard& board, int64_t start, int64_t count) {
    return Rows(board.Page(start, count), start);
}

std::optional<RankKey> StatisticStore::KeyOf(const std::string& name, int64_t version, int64_t accountId) {
    SqlStatement& own = m_db.Query(
        "SELECT value, updated_ms FROM statistics WHERE name = ?1 AND version = ?2 AND account_id = ?3", name,
        version, accountId);
    if (!own.Step()) return std::nullopt;
    const RankKey key{own.Int(0), own.Int(1), accountId};
    own.Reset();
    return key;
}

std::vector<LeaderboardRow> StatisticStore::Around(const RankedBoard& board, const std::string& name,
                                                   int64_t version, int64_t accountId, int64_t count) {
    const auto key = KeyOf(name, version, accountId);
    if (!key) return Ranked(board, 0, count);  // no value: the player stands at position 0
    const int64_t position = board.PositionOf(*key);
    const int64_t after = std::max<int64_t>(0, board.Size() - position - 1);
    // Half the page above the player; near the bottom, more above so the page stays full.
    const int64_t above = std::min(position, std::max((count - 1) / 2, count - 1 - after));
    // Take a board of 100 and a count of 11. At position 50, five rows go above and the page
    // starts at 45. At 97 only two rows follow, so eight go above and it starts at 89, ending at
    // 99. At 2 just two exist above, so it starts at 0.
    return Ranked(board, position - above, count);
}

int64_t StatisticStore::Count(const std::string& name, int64_t version) {
    return Totals(name, version).players;
}

BoardTotals StatisticStore::Totals(const std::string& name, int64_t version) {
    SqlStatement& statement = m_db.Query(
        "SELECT players, changes FROM statistic_totals WHERE name = ?1 AND version = ?2", name, version);
    if (!statement.Step()) return {};
    const BoardTotals totals{statement.Int(0), statement.Int(1)};
    statement.Reset();
    return totals;
}

void StatisticStore::ForEachKey(const std::string& name, int64_t version,
                                const std::function<void(const RankKey&)>& visit) {
    // In pages along the ranking index, so that no engine holds a million rows at once.
    constexpr int64_t kBatch = 10'000;
    std::optional<RankKey> last;
    for (;;) {
        SqlStatement& page =
            last ? m_db.Query(
                       "SELECT value, updated_ms, account_id FROM statistics WHERE name = ?1 AND version = ?2"
                       " AND (rank_key, updated_ms, account_id) > (?3, ?4, ?5)"
                       " ORDER BY rank_key, updated_ms, account_id LIMIT ?6",
                       name, version, -last->value, last->updatedMs, last->accountId, kBatch)
                 : m_db.Query(
                       "SELECT value, updated_ms, account_id FROM statistics WHERE name = ?1 AND version = ?2"
                       " ORDER BY rank_key, updated_ms, account_id LIMIT ?3",
                       name, version, kBatch);
        int64_t rows = 0;
        while (page.Step()) {
            last = RankKey{page.Int(0), page.Int(1), page.Int(2)};
            visit(*last);
            ++rows;
        }
        page.Reset();
        if (rows < kBatch) return;
    }
}

int64_t StatisticStore::PositionInRecord(const std::string& name, int64_t version, const RankKey& key) {
    SqlStatement& statement = m_db.Query(
        "SELECT COUNT(*) FROM statistics WHERE name = ?1 AND version = ?2"
        " AND (rank_key, updated_ms, account_id) < (?3, ?4, ?5)",
        name, version, -key.value, key.updatedMs, key.accountId);
    const int64_t position = statement.Step() ? statement.Int(0) : 0;
    statement.Reset();
    return position;
}

std::vector<RankKey> StatisticStore::PageInRecord(const std::string& name, int64_t version, int64_t start,
                                                  int64_t count) {
    std::vector<RankKey> page;
    if (start < 0 || count <= 0) return page;
    SqlStatement& statement = m_db.Query(
        "SELECT value, updated_ms, account_id FROM statistics WHERE name = ?1 AND version = ?2"
        " ORDER BY rank_key, updated_ms, account_id LIMIT ?3 OFFSET ?4",
        name, version, count, start);
    while (statement.Step()) page.push_back(RankKey{statement.Int(0), statement.Int(1), statement.Int(2)});
    statement.Reset();
    return page;
}

bool StatisticStore::IsKnownName(const std::string& name) {
    SqlStatement& statement = m_db.Query("SELECT 1 FROM statistic_names WHERE name = ?1", name);
    const bool known = statement.Step();
    statement.Reset();
    return known;
}

int64_t StatisticStore::NameCount() {
    SqlStatement& statement = m_db.Query("SELECT COUNT(*) FROM statistic_names");
    statement.Step();
    const int64_t count = statement.Int(0);
    statement.Reset();
    return count;
}

void StatisticStore::AddName(const std::string& name) {
    m_db.Run("INSERT INTO statistic_names(name) VALUES(?1) ON CONFLICT DO NOTHING", name);
}

bool StatisticStore::ClaimBotSeeding(const std::string& name, int64_t version) {
    m_db.Run("INSERT INTO bot_seeds(name, version) VALUES(?1, ?2) ON CONFLICT DO NOTHING", name, version);
    return m_db.Changes() > 0;
}

}  // namespace Caramora::Server
