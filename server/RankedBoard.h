#pragma once

#include <cstdint>
#include <vector>

#include "server/RankTree.h"

namespace Caramora::Server {

// One leaderboard as the endpoints read it, wherever it is kept.
class RankedBoard {
public:
    virtual ~RankedBoard() = default;
    // How many players stand ahead of `key`.
    virtual int64_t PositionOf(const RankKey& key) const = 0;
    // At most `count` players from position `start` on.
    virtual std::vector<RankKey> Page(int64_t start, int64_t count) const = 0;
    virtual int64_t Size() const = 0;
};

}  // namespace Caramora::Server
