/*
 * Serves ranked boards from memory and keeps them in step with storage. Open looks in the map and
 * otherwise builds the board from its stored keys; Committed applies the staged moves to the
 * boards still held. One lock guards the map and another each board's tree, so reading a page does
 * not hold up a lookup.
 */
#include "server/Leaderboards.h"

#include <algorithm>
#include <mutex>

#include "server/StatisticStore.h"

namespace Caramora::Server {

int64_t Leaderboards::Board::PositionOf(const RankKey& key) const {
    std::shared_lock lock(m_mutex);
    return m_tree.PositionOf(key);
}

std::vector<RankKey> Leaderboards::Board::Page(int64_t start, int64_t count) const {
    std::shared_lock lock(m_mutex);
    return m_tree.Page(start, count);
}

int64_t Leaderboards::Board::Size() const {
    std::shared_lock lock(m_mutex);
    return m_tree.Size();
}

// Erase and insert share one exclusive lock, so a reader cannot catch the player between the two
// places.
void Leaderboards::Board::Move(const std::optional<RankKey>& from, const RankKey& to) {
    std::unique_lock lock(m_mutex);
    if (from) m_tree.Erase(*from);
    m_tree.Insert(to);
}

std::shared_ptr<Leaderboards::Board> Leaderboards::Find(const BoardId& id) const {
    std::shared_lock lock(m_mutex);
    const auto it = m_boards.find(id);
    if (it == m_boards.end()) return nullptr;
    // The stamp is atomic because several threads may be here under the shared lock. Committed
    // also comes through Find, so a move counts as use just as a read does.
    it->second->m_lastUse.store(++m_useClock, std::memory_order_relaxed);
    return it->second;
}

std::shared_ptr<const RankedBoard> Leaderboards::Open(Database& db, const std::string& name,
                                                      int64_t version) {
    const BoardId id{name, version};
    if (auto board = Find(id)) return board;
    return db.Write([&](SqliteConnection& connection) -> std::shared_ptr<const RankedBoard> {
        if (auto board = Find(id)) return board;  // another request read it first
        auto board = std::make_shared<Board>();
        // No board lock is needed while filling: no other thread can reach the board before Keep
        // publishes it.
        StatisticStore(connection, *this).ForEachKey(name, version, [&](const RankKey& key) {
            board->m_tree.Insert(key);
        });
        board->m_lastUse.store(++m_useClock, std::memory_order_relaxed);
        Keep(id, board);
        return board;
    });
}

void Leaderboards::Keep(const BoardId& id, std::shared_ptr<Board> board) {
    std::unique_lock lock(m_mutex);
    // A board dropped here may still be read by a request that holds it; it just stops taking moves.
    while (m_boards.size() >= m_maxBoards) {
        // The lowest stamp marks the board unused for longest. With a limit of 16, adding a 17th
        // drops one; the limit is at least 1, so the map is not empty here.
        const auto oldest =
            std::min_element(m_boards.begin(), m_boards.end(), [](const auto& a, const auto& b) {
                return a.second->m_lastUse.load(std::memory_order_relaxed) <
                       b.second->m_lastUse.load(std::memory_order_relaxed);
            });
        m_boards.erase(oldest);
    }
    m_boards.emplace(id, std::move(board));
}

void Leaderboards::Committed() {
    const std::vector<Move> moves = TakeStaged();
    // A board not in memory has nothing to follow: it is read whole from storage when it is next asked for.
    for (const Move& move : moves)
        if (auto board = Find(move.board)) board->Move(move.from, move.to);
}

}  // namespace Caramora::Server
