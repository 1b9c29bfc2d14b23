#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

#include "server/BoardIndex.h"
#include "server/RankTree.h"

namespace Caramora::Server {

// The leaderboards held in memory, one rank tree per statistic and version. A board is read from storage
// the first time it is asked for; only the most recently used stay in memory.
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
        void Move(const std::optional<RankKey>& from, const RankKey& to);

        RankTree m_tree;
        mutable std::shared_mutex m_mutex;
        std::atomic<uint64_t> m_lastUse{0};
    };

    explicit Leaderboards(size_t maxBoards = 16) : m_maxBoards(maxBoards < 1 ? 1 : maxBoards) {}

    // Read from storage when it is not in memory.
    std::shared_ptr<const RankedBoard> Open(Database& db, const std::string& name, int64_t version) override;
    void Committed() override;

private:
    std::shared_ptr<Board> Find(const BoardId& id) const;
    void Keep(const BoardId& id, std::shared_ptr<Board> board);

    size_t m_maxBoards;
    std::map<BoardId, std::shared_ptr<Board>> m_boards;
    mutable std::shared_mutex m_mutex;
    mutable std::atomic<uint64_t> m_useClock{0};
};

}  // namespace Caramora::Server
