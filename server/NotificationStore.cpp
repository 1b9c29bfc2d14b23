#include "server/NotificationStore.h"

#include "server/Crypto.h"

namespace Caramora::Server {

namespace {

// OneSignal's notification ids are UUIDs; version-4 layout over random bits.
std::string NewUuid() {
    // Digit 12 carries the version and digit 16 the variant, which must be 8, 9, a or b. The index
    // comes from the character code: '0' is 48 and gives '8', 'a' is 97 and gives '9'.
    std::string hex = Crypto::RandomHex(16);
    hex[12] = '4';
    hex[16] = "89ab"[hex[16] % 4];
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20);
}

}  // namespace

std::string NotificationStore::Add(int64_t accountId, const std::string& appId, const nlohmann::json& request,
                                   int64_t sendAfterMs, int64_t nowMs) {
    std::string id = NewUuid();
    m_db.Run(
        "INSERT INTO notifications(id, account_id, app_id, request, send_after_ms, created_ms)"
        " VALUES(?1, ?2, ?3, ?4, ?5, ?6)",
        id, accountId, appId, request.dump(), sendAfterMs, nowMs);
    return id;
}

int64_t NotificationStore::PendingCount(int64_t accountId) {
    SqlStatement& statement = m_db.Query(
        "SELECT COUNT(*) FROM notifications WHERE account_id = ?1 AND delivered_ms IS NULL", accountId);
    statement.Step();
    const int64_t count = statement.Int(0);
    statement.Reset();
    return count;
}

int64_t NotificationStore::DeliverDue(int64_t nowMs) {
    // Covers all accounts and records the planned moment, not the time of the call: a reminder due
    // at 5000 and marked at 9000 is stored as delivered at 5000. Rows already marked are passed
    // over, so they are not counted again.
    m_db.Run(
        "UPDATE notifications SET delivered_ms = send_after_ms WHERE delivered_ms IS NULL AND send_after_ms "
        "<= ?1",
        nowMs);
    return m_db.Changes();
}

std::optional<StoredNotification> NotificationStore::Find(int64_t accountId, const std::string& id) {
    SqlStatement& statement = m_db.Query(
        "SELECT request, send_after_ms, created_ms, delivered_ms FROM notifications WHERE id = ?1 AND "
        "account_id = ?2",
        id, accountId);
    if (!statement.Step()) return std::nullopt;
    StoredNotification out{id, nlohmann::json::parse(statement.Text(0)), statement.Int(1), statement.Int(2),
                           std::nullopt};
    if (!statement.IsNull(3)) out.deliveredMs = statement.Int(3);
    statement.Reset();
    return out;
}

}  // namespace Caramora::Server
