#pragma once

#include <cstdint>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <vector>

namespace Caramora::Server {

// Where one player stands on a leaderboard: higher values first, an equal value ranked by who reached
// it first, then by account.
struct RankKey {
    int64_t value = 0;
    int64_t updatedMs = 0;
    int64_t accountId = 0;

    bool operator==(const RankKey&) const = default;
    bool operator<(const RankKey& other) const {
        if (value != other.value) return value > other.value;
        if (updatedMs != other.updatedMs) return updatedMs < other.updatedMs;
        return accountId < other.accountId;
    }
};

// One leaderboard in memory as an order-statistic tree: a player's position and the page at any
// position cost O(log n) whatever the spread of the values.
class RankTree {
public:
    void Insert(const RankKey& key) { m_tree.insert(key); }
    void Erase(const RankKey& key) { m_tree.erase(key); }
    // How many players stand ahead of `key` (its 0-based position when it is on the board).
    int64_t PositionOf(const RankKey& key) const { return static_cast<int64_t>(m_tree.order_of_key(key)); }
    // At most `count` players from position `start` on.
    std::vector<RankKey> Page(int64_t start, int64_t count) const;
    int64_t Size() const { return static_cast<int64_t>(m_tree.size()); }

private:
    using Tree = __gnu_pbds::tree<RankKey, __gnu_pbds::null_type, std::less<RankKey>, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;
    Tree m_tree;
};

}  // namespace Caramora::Server
