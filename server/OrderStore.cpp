#include "server/OrderStore.h"

#include "server/Crypto.h"

namespace Caramora::Server {

Order OrderStore::Create(int64_t accountId, const std::string& catalogVersion, const std::string& storeId,
                         const nlohmann::json& contents, int64_t nowMs) {
    Order order{Crypto::RandomHex(10), "Init", catalogVersion, storeId, "", contents};
    // The row repeats the returned order's values; both time columns take ?7, so a new order has
    // updated_ms equal to created_ms.
    m_db.Run(
        "INSERT INTO orders(order_id, account_id, status, catalog_version, store_id, contents, created_ms, "
        "updated_ms)"
        " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7)",
        order.orderId, accountId, order.status, catalogVersion, storeId, contents.dump(), nowMs);
    return order;
}

std::optional<Order> OrderStore::Find(int64_t accountId, const std::string& orderId) {
    SqlStatement& statement = m_db.Query(
        "SELECT status, catalog_version, store_id, paid_currency, contents FROM orders"
        " WHERE order_id = ?1 AND account_id = ?2",
        orderId, accountId);
    if (!statement.Step()) return std::nullopt;
    Order order{orderId,           statement.Text(0), statement.Text(1),
                statement.Text(2), statement.Text(3), nlohmann::json::parse(statement.Text(4))};
    statement.Reset();
    return order;
}

// Matches by order id alone; ownership is settled by Find, which also takes the account. A second
// Pay finds the order Approved, changes no row and keeps the first currency.
bool OrderStore::Pay(const std::string& orderId, const std::string& currency, int64_t nowMs) {
    m_db.Run(
        "UPDATE orders SET status = 'Approved', paid_currency = ?2, updated_ms = ?3 WHERE order_id = ?1 AND "
        "status = 'Init'",
        orderId, currency, nowMs);
    return m_db.Changes() > 0;
}

bool OrderStore::Complete(const std::string& orderId, int64_t nowMs) {
    m_db.Run(
        "UPDATE orders SET status = 'Succeeded', updated_ms = ?2 WHERE order_id = ?1 AND status = 'Approved'",
        orderId, nowMs);
    return m_db.Changes() > 0;
}

bool OrderStore::Redeem(const std::string& receiptKey, int64_t accountId, const std::string& productId,
                        int64_t nowMs) {
    m_db.Run(
        "INSERT INTO receipts(receipt_key, account_id, product_id, redeemed_ms) VALUES(?1, ?2, ?3, ?4)"
        " ON CONFLICT DO NOTHING",
        receiptKey, accountId, productId, nowMs);
    return m_db.Changes() > 0;
}

}  // namespace Caramora::Server
