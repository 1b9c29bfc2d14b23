#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/Database.h"
#include "server/RankedBoard.h"

namespace Caramora::Server {

// Where the leaderboards are ranked, kept in step with the statistics table: a write transaction stages
// its moves and they take effect once it commits; an abandoned one leaves no trace.
class BoardIndex : public WriteObserver {
public:
    // The board of `name` and `version`. Call it outside any transaction: bringing a board up to date with
    // storage takes the writer's turn, so that no write slips past.
    virtual std::shared_ptr<const RankedBoard> Open(Database& db, const std::string& name,
                                                    int64_t version) = 0;

    // Inside a write transaction: a player moved from `from` (none when new to the board) to `to`, the
    // board's `changes`-th change.
    void Stage(const std::string& name, int64_t version, const std::optional<RankKey>& from,
               const RankKey& to, int64_t changes) {
        m_staged.push_back({{name, version}, from, to, changes});
    }
    // Now and then, from the server's maintenance: boards kept elsewhere are checked against the record.
    virtual void Maintain(Database&) {}
    size_t Mark() const override { return m_staged.size(); }
    void RollBackTo(size_t mark) noexcept override {
        if (mark < m_staged.size()) m_staged.resize(mark);
    }
    void Abandoned() noexcept override { m_staged.clear(); }

protected:
    using BoardId = std::pair<std::string, int64_t>;
    struct Move {
        BoardId board;
        std::optional<RankKey> from;
        RankKey to;
        int64_t changes = 0;
    };

    // The moves of the transaction that just committed.
    std::vector<Move> TakeStaged() { return std::exchange(m_staged, {}); }

private:
    std::vector<Move> m_staged;  // only touched under the database's writer lock
};

}  // namespace Caramora::Server
