/*
 * Copies one page of keys out of the tree in rank order.
 */
#include "server/RankTree.h"

namespace Caramora::Server {

std::vector<RankKey> RankTree::Page(int64_t start, int64_t count) const {
    std::vector<RankKey> page;
    if (start < 0 || count <= 0 || start >= Size()) return page;
    // Size() - start keys remain: with 10 keys, start 8 and count 5 reserve and return 2.
    page.reserve(static_cast<size_t>(std::min(count, Size() - start)));
    for (auto it = m_tree.find_by_order(static_cast<size_t>(start));
         it != m_tree.end() && static_cast<int64_t>(page.size()) < count; ++it)
        page.push_back(*it);
    return page;
}

}  // namespace Caramora::Server
