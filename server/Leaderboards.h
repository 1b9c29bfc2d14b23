#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

#include "server/BoardIndex.h"
#include "server/RankTree.h"

namespace Caramora::Server {

// The leaderboards held in memory, one rank tree per statistic and version. A board is read from storage
// the first time it is asked for, outside the writer's turn, so neither writes nor other boards wait for
// it; only the most recently used stay in memory.
class Leaderboards : public BoardIndex {
public:
    // A board as readers share it: the tree and the lock that keeps writers out while they read it.
    class Board : public RankedBoard {
    public:
        int64_t PositionOf(const RankKey& key) const override;
        std::vector<RankKey> Page(int64_t start, int64_t count) const override;
        int64_t Size() const override;

    private:
        friend class Leaderboards;
        using Moved = std::pair<std::optional<RankKey>, RankKey>;
        void Move(const std::optional<RankKey>& from, const RankKey& to);
        // Reads the board from a snapshot of storage, then the moves that came in meanwhile.
        void Load(Database& db, const BoardId& id, BoardIndex& owner);
        // Until the board is read: true once it is, false when reading it failed.
        bool AwaitLoaded();

        RankTree m_tree;
        mutable std::shared_mutex m_mutex;
        std::atomic<uint64_t> m_lastUse{0};
        // While the board is read, the moves committed meanwhile wait here: replayed in order they land
        // where they would have, even those the snapshot already holds (the tree is a set).
        std::mutex m_loadMutex;
        std::condition_variable m_loadDone;
        enum class State { kLoading, kReady, kFailed } m_state = State::kLoading;
        std::vector<Moved> m_pending;
    };

    explicit Leaderboards(size_t maxBoards = 16) : m_maxBoards(maxBoards < 1 ? 1 : maxBoards) {}

    // Read from storage when it is not in memory.
    std::shared_ptr<const RankedBoard> Open(Database& db, const std::string& name, int64_t version) override;
    void Committed() override;

private:
    std::shared_ptr<Board> Find(const BoardId& id) const;
    // The board kept for `id`, a new one (to be read by the caller: `created`) when there is none.
    std::shared_ptr<Board> FindOrAdd(const BoardId& id, bool& created);
    void Forget(const BoardId& id, const std::shared_ptr<Board>& board);

    size_t m_maxBoards;
    std::map<BoardId, std::shared_ptr<Board>> m_boards;
    mutable std::shared_mutex m_mutex;
    mutable std::atomic<uint64_t> m_useClock{0};
};

}  // namespace Caramora::Server
