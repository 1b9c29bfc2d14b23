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

#include "server/Database.h"
#include "server/RankTree.h"

namespace Caramora::Server {

// The leaderboards held in memory, one rank tree per statistic and version, kept in step with the
// statistics table: a write transaction stages its moves and they take effect once it commits. A board
// is read from storage the first time it is asked for; only the most recently used stay in memory.
class Leaderboards : public WriteObserver {
public:
    // A board as readers share it: the tree and the lock that keeps writers out while they read it.
    class Board {
    public:
        int64_t PositionOf(const RankKey& key) const;
        std::vector<RankKey> Page(int64_t start, int64_t count) const;
        int64_t Size() const;

    private:
        friend class Leaderboards;
        void Move(const std::optional<RankKey>& from, const RankKey& to);

        RankTree m_tree;
        mutable std::shared_mutex m_mutex;
        std::atomic<uint64_t> m_lastUse{0};
    };

    explicit Leaderboards(size_t maxBoards = 16) : m_maxBoards(maxBoards < 1 ? 1 : maxBoards) {}

    // The board of `name` and `version`, read from storage when it is not in memory. Call it outside any
    // transaction: reading a board takes the writer's turn, so that no write slips past it.
    std::shared_ptr<const Board> Open(Database& db, const std::string& name, int64_t version);

    // Inside a write transaction: a player moved from `from` (none when new to the board) to `to`.
    void Stage(const std::string& name, int64_t version, const std::optional<RankKey>& from,
               const RankKey& to);

    void Committed() override;
    void Abandoned() noexcept override;

private:
    using BoardId = std::pair<std::string, int64_t>;
    struct Move {
        BoardId board;
        std::optional<RankKey> from;
        RankKey to;
    };

    std::shared_ptr<Board> Find(const BoardId& id) const;
    void Keep(const BoardId& id, std::shared_ptr<Board> board);

    size_t m_maxBoards;
    std::map<BoardId, std::shared_ptr<Board>> m_boards;
    mutable std::shared_mutex m_mutex;
    mutable std::atomic<uint64_t> m_useClock{0};
    std::vector<Move> m_staged;  // only touched under the database's writer lock
};

}  // namespace Caramora::Server
