#include "server/EconomyStore.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "server/Crypto.h"
#include "server/TimeFormat.h"

namespace Caramora::Server {

namespace {

constexpr int64_t kMaxBalance = 2'147'483'647;  // PlayFab keeps balances in a signed 32-bit number

}  // namespace

void EconomyStore::OpenCurrencies(int64_t accountId, const std::map<std::string, int64_t>& initial) {
    for (const auto& [code, amount] : initial)
        m_db.Run(
            "INSERT INTO currencies(account_id, code, balance) VALUES(?1, ?2, ?3) ON CONFLICT DO NOTHING",
            accountId, code, amount);
}

std::map<std::string, int64_t> EconomyStore::Balances(int64_t accountId) {
    std::map<std::string, int64_t> out;
    SqlStatement& statement =
        m_db.Query("SELECT code, balance FROM currencies WHERE account_id = ?1", accountId);
    while (statement.Step()) out[statement.Text(0)] = statement.Int(1);
    return out;
}

std::optional<int64_t> EconomyStore::Balance(int64_t accountId, const std::string& code) {
    SqlStatement& statement =
        m_db.Query("SELECT balance FROM currencies WHERE account_id = ?1 AND code = ?2", accountId, code);
    if (!statement.Step()) return std::nullopt;
    const int64_t balance = statement.Int(0);
    statement.Reset();
    return balance;
}

int64_t EconomyStore::Add(int64_t accountId, const std::string& code, int64_t amount) {
    const int64_t current = Balance(accountId, code).value_or(0);
    // A negative amount counts as 0, so Add can never lower a balance. The ceiling discards the
    // excess without an error: 2,147,483,000 plus 1,000 is stored as 2,147,483,647.
    const int64_t next = std::min(kMaxBalance, current + std::max<int64_t>(0, amount));
    // Inserts the row when the currency was never opened. On a conflict `excluded.balance` is the
    // value this insert carried, which is the finished total and not an increment.
    m_db.Run(
        "INSERT INTO currencies(account_id, code, balance) VALUES(?1, ?2, ?3)"
        " ON CONFLICT(account_id, code) DO UPDATE SET balance = excluded.balance",
        accountId, code, next);
    return next;
}

bool EconomyStore::Subtract(int64_t accountId, const std::string& code, int64_t amount) {
    const int64_t current = Balance(accountId, code).value_or(0);
    // A negative amount is refused because subtracting it would raise the balance. With 120 held,
    // taking 50 leaves 70 and taking 121 fails.
    if (amount < 0 || current < amount) return false;
    // A plain UPDATE is enough: a positive amount passes the check only if a row exists, and for 0
    // it does not matter that no row may match.
    m_db.Run("UPDATE currencies SET balance = ?3 WHERE account_id = ?1 AND code = ?2", accountId, code,
             current - amount);
    return true;
}

// Writes the row and builds the reply from the same values, so the client sees at once what
// Inventory will return later. The class and name are copied into the row, which keeps owned items
// unaffected by later catalog edits. `catalogItem` must have an ItemId; a missing class or name
// becomes empty.
nlohmann::json EconomyStore::AddInstance(int64_t accountId, const nlohmann::json& catalogItem,
                                         const std::string& catalogVersion, const std::string& unitCurrency,
                                         int64_t unitPrice, int64_t nowMs) {
    const std::string instanceId = Crypto::RandomHex(8);
    const std::string itemId = catalogItem["ItemId"];
    const auto itemClass = catalogItem.value("ItemClass", std::string());
    const auto displayName = catalogItem.value("DisplayName", std::string());
    m_db.Run(
        "INSERT INTO items(instance_id, account_id, item_id, catalog_version, item_class, display_name, "
        "purchase_ms,"
        " unit_currency, unit_price) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
        instanceId, accountId, itemId, catalogVersion, itemClass, displayName, nowMs, unitCurrency,
        unitPrice);
    nlohmann::json instance = {{"ItemId", itemId},
                               {"ItemInstanceId", instanceId},
                               {"ItemClass", itemClass},
                               {"DisplayName", displayName},
                               {"CatalogVersion", catalogVersion},
                               {"PurchaseDate", TimeFormat::FormatIso(nowMs)},
                               {"UnitCurrency", unitCurrency},
                               {"UnitPrice", unitPrice}};
    return instance;
}

// The array holds just the item's own instance. A bundle with 500 of a currency raises a balance
// of 20 to 520, yet adds no element to the array.
nlohmann::json EconomyStore::Grant(int64_t accountId, const nlohmann::json& catalogItem,
                                   const std::string& catalogVersion, const std::string& unitCurrency,
                                   int64_t unitPrice, int64_t nowMs) {
    nlohmann::json granted = nlohmann::json::array();
    granted.push_back(AddInstance(accountId, catalogItem, catalogVersion, unitCurrency, unitPrice, nowMs));
    const auto bundle = catalogItem.find("Bundle");
    if (bundle == catalogItem.end() || !bundle->is_object()) return granted;
    const nlohmann::json currencies = bundle->value("BundledVirtualCurrencies", nlohmann::json::object());
    // Amounts that are not integers are skipped, and Add applies its ceiling to the rest.
    for (const auto& [code, amount] : currencies.items())
        if (amount.is_number_integer()) Add(accountId, code, amount.get<int64_t>());
    return granted;
}

nlohmann::json EconomyStore::Inventory(int64_t accountId) {
    nlohmann::json items = nlohmann::json::array();
    SqlStatement& statement = m_db.Query(
        "SELECT item_id, instance_id, item_class, display_name, catalog_version, purchase_ms, unit_currency,"
        " unit_price FROM items WHERE account_id = ?1 ORDER BY purchase_ms, instance_id",
        accountId);
    while (statement.Step()) {
        nlohmann::json item = {
            {"ItemId", statement.Text(0)},         {"ItemInstanceId", statement.Text(1)},
            {"ItemClass", statement.Text(2)},      {"DisplayName", statement.Text(3)},
            {"CatalogVersion", statement.Text(4)}, {"PurchaseDate", TimeFormat::FormatIso(statement.Int(5))},
            {"UnitCurrency", statement.Text(6)},   {"UnitPrice", statement.Int(7)}};
        items.push_back(std::move(item));
    }
    return items;
}

int64_t EconomyStore::ClientGranted(int64_t accountId, const std::string& code) {
    SqlStatement& statement =
        m_db.Query("SELECT granted FROM client_grants WHERE account_id = ?1 AND code = ?2", accountId, code);
    const int64_t granted = statement.Step() ? statement.Int(0) : 0;
    statement.Reset();
    return granted;
}

void EconomyStore::AddClientGranted(int64_t accountId, const std::string& code, int64_t amount) {
    m_db.Run(
        "INSERT INTO client_grants(account_id, code, granted) VALUES(?1, ?2, ?3)"
        " ON CONFLICT(account_id, code) DO UPDATE SET granted = client_grants.granted + ?3",
        accountId, code, amount);
}

bool EconomyStore::RecordReward(int64_t accountId, const std::string& kind, const std::string& uid,
                                int64_t amount, int64_t nowMs) {
    m_db.Run(
        "INSERT INTO premium_rewards(account_id, kind, uid, amount, granted_ms) VALUES(?1, ?2, ?3, ?4, ?5)"
        " ON CONFLICT(account_id, kind, uid) DO NOTHING",
        accountId, kind, uid, amount, nowMs);
    return m_db.Changes() == 1;
}

}  // namespace Caramora::Server
