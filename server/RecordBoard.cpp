#include "server/RecordBoard.h"

#include "server/StatisticStore.h"

namespace Caramora::Server {

int64_t RecordBoard::PositionOf(const RankKey& key) const {
    return m_db.Read([&](SqlConnection& db) {
        return StatisticStore(db, m_boards).PositionInRecord(m_name, m_version, key);
    });
}

std::vector<RankKey> RecordBoard::Page(int64_t start, int64_t count) const {
    return m_db.Read([&](SqlConnection& db) {
        return StatisticStore(db, m_boards).PageInRecord(m_name, m_version, start, count);
    });
}

int64_t RecordBoard::Size() const {
    return m_db.Read(
        [&](SqlConnection& db) { return StatisticStore(db, m_boards).Count(m_name, m_version); });
}

}  // namespace Caramora::Server
