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

void Leaderboards::Board::Move(const std::optional<RankKey>& from, const RankKey& to) {
    {
        std::lock_guard loading(m_loadMutex);
        if (m_state == State::kLoading) {
            m_pending.emplace_back(from, to);
            return;
        }
    }
    std::unique_lock lock(m_mutex);
    if (from) m_tree.Erase(*from);
    m_tree.Insert(to);
}

void Leaderboards::Board::Load(Database& db, const BoardId& id, BoardIndex& owner) {
    State outcome = State::kReady;
    try {
        db.Read([&](SqlConnection& connection) {
            StatisticStore(connection, owner).ForEachKey(id.first, id.second, [&](const RankKey& key) {
                m_tree.Insert(key);
            });
        });
    } catch (...) {
        outcome = State::kFailed;
    }
    std::unique_lock lock(m_mutex);
    std::lock_guard loading(m_loadMutex);
    for (const auto& [from, to] : m_pending) {
        if (from) m_tree.Erase(*from);
        m_tree.Insert(to);
    }
    m_pending.clear();
    m_state = outcome;
    m_loadDone.notify_all();
}

bool Leaderboards::Board::AwaitLoaded() {
    std::unique_lock loading(m_loadMutex);
    m_loadDone.wait(loading, [&] { return m_state != State::kLoading; });
    return m_state == State::kReady;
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

std::shared_ptr<Leaderboards::Board> Leaderboards::FindOrAdd(const BoardId& id, bool& created) {
    std::unique_lock lock(m_mutex);
    created = false;
    auto& slot = m_boards[id];
    if (!slot) {
        created = true;
        slot = std::make_shared<Board>();
    }
    slot->m_lastUse.store(++m_useClock, std::memory_order_relaxed);
    // A board dropped here may still be read by a request that holds it; it just stops taking moves.
    while (m_boards.size() > m_maxBoards) {
        const auto oldest =
            std::min_element(m_boards.begin(), m_boards.end(), [](const auto& a, const auto& b) {
                return a.second->m_lastUse.load(std::memory_order_relaxed) <
                       b.second->m_lastUse.load(std::memory_order_relaxed);
            });
        m_boards.erase(oldest);
    }
    return slot;
}

void Leaderboards::Forget(const BoardId& id, const std::shared_ptr<Board>& board) {
    std::unique_lock lock(m_mutex);
    const auto it = m_boards.find(id);
    if (it != m_boards.end() && it->second == board) m_boards.erase(it);
}

std::shared_ptr<const RankedBoard> Leaderboards::Open(Database& db, const std::string& name,
                                                      int64_t version) {
    const BoardId id{name, version};
    if (auto board = Find(id); board && board->AwaitLoaded()) return board;
    // Kept before its snapshot is taken, so that every move committed after that reaches it.
    bool created = false;
    auto board = FindOrAdd(id, created);
    if (created) board->Load(db, id, *this);
    if (board->AwaitLoaded()) return board;
    Forget(id, board);
    throw StorageError(0, "a leaderboard could not be read from storage");
}

void Leaderboards::Committed() {
    const std::vector<Move> moves = TakeStaged();
    // A board not in memory has nothing to follow: it is read whole from storage when it is next asked for.
    for (const Move& move : moves)
        if (auto board = Find(move.board)) board->Move(move.from, move.to);
}

}  // namespace Caramora::Server
