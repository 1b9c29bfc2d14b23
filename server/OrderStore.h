#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "server/SqlConnection.h"

namespace Caramora::Server {

struct Order {
    std::string orderId;
    std::string status;  // Init, Approved, Succeeded
    std::string catalogVersion;
    std::string storeId;
    std::string paidCurrency;  // set when paid
    nlohmann::json contents;   // [{"ItemId", "VirtualCurrencyPrices": {...}}], prices locked at the start
};

// Purchase orders of the StartPurchase → PayForPurchase → ConfirmPurchase flow, and the store receipts
// already redeemed, so that neither grants twice.
class OrderStore {
public:
    explicit OrderStore(SqlConnection& db) : m_db(db) {}

    Order Create(int64_t accountId, const std::string& catalogVersion, const std::string& storeId,
                 const nlohmann::json& contents, int64_t nowMs);
    // The caller's own order; another player's order reads as absent.
    std::optional<Order> Find(int64_t accountId, const std::string& orderId);
    // Marks an "Init" order "Approved", paid in `currency`; false when it was not "Init".
    bool Pay(const std::string& orderId, const std::string& currency, int64_t nowMs);
    // Marks an "Approved" order "Succeeded"; false when it was not "Approved".
    bool Complete(const std::string& orderId, int64_t nowMs);
    // Records a receipt as redeemed; false when it already was.
    bool Redeem(const std::string& receiptKey, int64_t accountId, const std::string& productId,
                int64_t nowMs);

private:
    SqlConnection& m_db;
};

}  // namespace Caramora::Server
