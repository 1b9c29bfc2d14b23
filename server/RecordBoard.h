#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/BoardIndex.h"
#include "server/Database.h"
#include "server/RankedBoard.h"

namespace Caramora::Server {

// A leaderboard ranked straight from the statistics table, each answer one query (O(n) for a position or a
// deep page): slower than a board, but correct, for while no board can be had.
class RecordBoard : public RankedBoard {
public:
    RecordBoard(Database& db, BoardIndex& boards, std::string name, int64_t version)
        : m_db(db), m_boards(boards), m_name(std::move(name)), m_version(version) {}

    int64_t PositionOf(const RankKey& key) const override;
    std::vector<RankKey> Page(int64_t start, int64_t count) const override;
    int64_t Size() const override;

private:
    Database& m_db;
    BoardIndex& m_boards;
    std::string m_name;
    int64_t m_version;
};

}  // namespace Caramora::Server
