/*
 * Stores each player's value per statistic name and version, and passes changes on to the ranking
 * boards. Set writes the row, the player tally and then the staged board change. Leaderboard pages
 * take their order from a RankedBoard and use SQL only to fill in account details. Single-row
 * reads copy what they need and then reset the shared statement, so it does not stay open on a
 * row.
 */
#include "server/StatisticStore.h"

#include <algorithm>

namespace Caramora::Server {

// Rows carry rank_key, the negated value, so that the ranking index runs one direction throughout and a
// board is read from storage best first.

std::optional<int64_t> StatisticStore::Value(const std::string& name, int64_t version, int64_t accountId) {
    const auto key = KeyOf(name, version, accountId);
    if (!key) return std::nullopt;
    return key->value;
}

// Stores the value as given; no aggregation such as Max or Sum is applied here.
void StatisticStore::Set(const std::string& name, int64_t version, int64_t accountId, int64_t value,
                         int64_t nowMs) {
    const auto old = KeyOf(name, version, accountId);
    if (old && old->value == value)
        return;  // the moment a value was reached decides ties, so an unchanged one keeps its rank
    // Negation makes ascending order put the best first: 500 is stored as -500 and sorts before
    // -300.
    if (old) {
        m_db.Run(
            "UPDATE statistics SET value = ?4, rank_key = -?4, updated_ms = ?5"
            " WHERE name = ?1 AND version = ?2 AND account_id = ?3",
            name, version, accountId, value, nowMs);
    } else {
        m_db.Run(
            "INSERT INTO statistics(name, version, account_id, value, rank_key, updated_ms)"
            " VALUES(?1, ?2, ?3, ?4, -?4, ?5)",
            name, version, accountId, value, nowMs);
        // Runs only for a first value, so players counts the accounts on the board and not their
        // updates.
        m_db.Run(
            "INSERT INTO statistic_totals(name, version, players) VALUES(?1, ?2, 1)"
            " ON CONFLICT(name, version) DO UPDATE SET players = players + 1",
            name, version);
    }
    // Staged after the SQL, so a failed write throws before the board hears of it. The old key was
    // read before the update and is empty for a first value.
    m_boards.Stage(name, version, old, RankKey{value, nowMs, accountId});
}

std::vector<LeaderboardRow> StatisticStore::Rows(const std::vector<RankKey>& keys, int64_t firstPosition) {
    std::vector<LeaderboardRow> rows;
    rows.reserve(keys.size());
    for (const RankKey& key : keys) {
        SqliteStatement& account = m_db.Query(
            "SELECT playfab_id, display_name, avatar_url FROM accounts WHERE id = ?1", key.accountId);
        if (!account.Step()) continue;  // cannot happen: statistics reference their account
        LeaderboardRow row;
        row.playFabId = account.Text(0);
        if (!account.IsNull(1)) row.displayName = account.Text(1);
        if (!account.IsNull(2)) row.avatarUrl = account.Text(2);
        account.Reset();
        row.value = key.value;
        // Counts rows actually added, so positions stay consecutive: with firstPosition 10 the
        // third row gets 12.
        row.position = firstPosition + static_cast<int64_t>(rows.size());
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<LeaderboardRow> StatisticStore::Ranked(const RankedBoard& board, int64_t start,
                                                   int64_t count) {
    return Rows(board.Page(start, count), start);
}

// Rebuilds the same value, time and account triple that Set staged, which lets Around look up the
// player's position with it.
std::optional<RankKey> StatisticStore::KeyOf(const std::string& name, int64_t version, int64_t accountId) {
    SqliteStatement& own = m_db.Query(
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

// Reads the tally kept by Set instead of counting rows; a board nobody has entered has no tally
// row and gives 0.
int64_t StatisticStore::Count(const std::string& name, int64_t version) {
    SqliteStatement& statement =
        m_db.Query("SELECT players FROM statistic_totals WHERE name = ?1 AND version = ?2", name, version);
    if (!statement.Step()) return 0;
    const int64_t count = statement.Int(0);
    statement.Reset();
    return count;
}

void StatisticStore::ForEachKey(const std::string& name, int64_t version,
                                const std::function<void(const RankKey&)>& visit) {
    // Equal values are ordered by the earlier time, then the lower account id. The statement stays
    // open while visit runs, so visit must not call ForEachKey on the same connection: that would
    // reset and rebind this loop's statement.
    SqliteStatement& statement = m_db.Query(
        "SELECT value, updated_ms, account_id FROM statistics WHERE name = ?1 AND version = ?2"
        " ORDER BY rank_key, updated_ms, account_id",
        name, version);
    while (statement.Step()) visit(RankKey{statement.Int(0), statement.Int(1), statement.Int(2)});
}

bool StatisticStore::IsKnownName(const std::string& name) {
    SqliteStatement& statement = m_db.Query("SELECT 1 FROM statistic_names WHERE name = ?1", name);
    const bool known = statement.Step();
    statement.Reset();
    return known;
}

int64_t StatisticStore::NameCount() {
    SqliteStatement& statement = m_db.Query("SELECT COUNT(*) FROM statistic_names");
    // COUNT(*) yields exactly one row even for an empty table, so the result of Step needs no
    // test.
    statement.Step();
    const int64_t count = statement.Int(0);
    statement.Reset();
    return count;
}

void StatisticStore::AddName(const std::string& name) {
    m_db.Run("INSERT OR IGNORE INTO statistic_names(name) VALUES(?1)", name);
}

bool StatisticStore::ClaimBotSeeding(const std::string& name, int64_t version) {
    // The insert is ignored when the pair is already recorded, leaving Changes() at 0. The first
    // caller therefore gets true and later ones false; no other write may come between the two
    // lines.
    m_db.Run("INSERT OR IGNORE INTO bot_seeds(name, version) VALUES(?1, ?2)", name, version);
    return m_db.Changes() > 0;
}

}  // namespace Caramora::Server
