#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "server/SqlConnection.h"

namespace Caramora::Server {

struct StoredNotification {
    std::string id;
    nlohmann::json request;
    int64_t sendAfterMs = 0;
    int64_t createdMs = 0;
    std::optional<int64_t> deliveredMs;
};

// Scheduled push reminders. A reminder counts as delivered at its send_after moment.
class NotificationStore {
public:
    explicit NotificationStore(SqlConnection& db) : m_db(db) {}

    std::string Add(int64_t accountId, const std::string& appId, const nlohmann::json& request,
                    int64_t sendAfterMs, int64_t nowMs);
    int64_t PendingCount(int64_t accountId);
    // Marks every reminder whose moment has come as delivered at that moment; how many were.
    int64_t DeliverDue(int64_t nowMs);
    std::optional<StoredNotification> Find(int64_t accountId, const std::string& id);

private:
    SqlConnection& m_db;
};

}  // namespace Caramora::Server
