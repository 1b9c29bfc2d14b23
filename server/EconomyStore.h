#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "server/SqlConnection.h"

namespace Caramora::Server {

// Each player's virtual currency balances and inventory items.
class EconomyStore {
public:
    explicit EconomyStore(SqlConnection& db) : m_db(db) {}

    // Opens every configured currency with its starting balance (kept when already open).
    void OpenCurrencies(int64_t accountId, const std::map<std::string, int64_t>& initial);
    std::map<std::string, int64_t> Balances(int64_t accountId);
    std::optional<int64_t> Balance(int64_t accountId, const std::string& code);
    // Adds `amount` (at least 0), keeping the balance within 32 bits as PlayFab does; the new balance.
    int64_t Add(int64_t accountId, const std::string& code, int64_t amount);
    // Takes `amount` when the balance covers it; false (and nothing taken) when it does not.
    bool Subtract(int64_t accountId, const std::string& code, int64_t amount);

    // Adds one instance of a catalog item and credits the currencies its bundle holds; the instances added.
    nlohmann::json Grant(int64_t accountId, const nlohmann::json& catalogItem,
                         const std::string& catalogVersion, const std::string& unitCurrency,
                         int64_t unitPrice, int64_t nowMs);
    nlohmann::json Inventory(int64_t accountId);

    // What the client itself has added to a currency so far, and adding to that.
    int64_t ClientGranted(int64_t accountId, const std::string& code);
    void AddClientGranted(int64_t accountId, const std::string& code, int64_t amount);
    // Records that a named reward was paid; false (nothing recorded) when it had been already.
    bool RecordReward(int64_t accountId, const std::string& kind, const std::string& uid, int64_t amount,
                      int64_t nowMs);

private:
    nlohmann::json AddInstance(int64_t accountId, const nlohmann::json& catalogItem,
                               const std::string& catalogVersion, const std::string& unitCurrency,
                               int64_t unitPrice, int64_t nowMs);

    SqlConnection& m_db;
};

}  // namespace Caramora::Server
