#include "server/EconomyApi.h"

#include <fmt/format.h>

#include "server/AccountStore.h"
#include "server/ApiError.h"
#include "server/EconomyStore.h"
#include "server/OrderStore.h"
#include "server/RequestFields.h"
#include "server/TimeFormat.h"

namespace Caramora::Server {

namespace {

// Size limit for the ids and names taken from a request; currency codes use a tighter limit of 16
// where they are read.
constexpr size_t kMaxIdBytes = 128;
constexpr size_t kMaxCartLines = 25;
constexpr int64_t kMaxQuantity = 25;  // PlayFab: "Min 1, maximum 25"
// PaymentOptions offers this provider and PayForPurchase accepts no other, so both must keep using
// the same constant.
const char* const kVirtualCurrencyProvider = "TitleVirtualCurrency";

// Scans in order, so the first of two entries with the same ItemId wins. The result points into
// `store` and is valid only while that JSON stays alive and unchanged; null means the store does
// not list the item. A const JSON lookup cannot insert a missing key, so `store` must have a
// "Store" member.
const nlohmann::json* FindStoreItem(const nlohmann::json& store, const std::string& itemId) {
    for (const auto& item : store["Store"])
        if (item.value("ItemId", std::string()) == itemId) return &item;
    return nullptr;
}

// The price of every cart line in `code`, or absent when one line has no price in it.
std::optional<int64_t> CartPrice(const nlohmann::json& contents, const std::string& code) {
    // There is no quantity to multiply by, because StartPurchase repeats an entry for each unit:
    // two units at 100 and one at 50 are three entries and total 250. Empty contents total 0.
    int64_t total = 0;
    for (const auto& line : contents) {
        const auto prices = line.value("VirtualCurrencyPrices", nlohmann::json::object());
        // A price that is not an integer, such as 1.5, counts as no price at all. The `contains`
        // test must come first, since `prices` is const and indexing a missing key would be
        // invalid.
        if (!prices.contains(code) || !prices[code].is_number_integer()) return std::nullopt;
        total += prices[code].get<int64_t>();
    }
    return total;
}

// Lists the currencies that can pay for the whole cart. Such a currency must be priced on the
// first line too, so only that line's codes are tried: with X and Y on the first line and only X
// on the second, X alone is offered. The list may be empty.
nlohmann::json PaymentOptions(const nlohmann::json& contents) {
    nlohmann::json options = nlohmann::json::array();
    if (contents.empty()) return options;
    // Kept in a named variable because `items()` only refers to the object; calling it on the
    // temporary returned by `value` would leave the loop reading a destroyed object.
    const nlohmann::json firstPrices = contents[0].value("VirtualCurrencyPrices", nlohmann::json::object());
    for (const auto& [code, unused] : firstPrices.items())
        if (const auto price = CartPrice(contents, code))
            options.push_back({{"Currency", code},
                               {"ProviderName", kVirtualCurrencyProvider},
                               {"Price", *price},
                               {"StoreCredit", 0}});
    return options;
}

}  // namespace

// A name given by the client is returned as it is, without checking that such a catalog exists;
// callers find that out in their own lookups. An empty name counts as none.
std::string EconomyApi::CatalogName(const ServerConfig& config, const std::optional<std::string>& asked) {
    if (asked && !asked->empty()) return *asked;
    // The test for an empty set also protects the next line, which reads the first entry and needs
    // one to exist.
    if (config.catalogs.contains("Catalog") || config.catalogs.empty()) return "Catalog";
    return config.catalogs.begin().key();
}

// The handlers capture `this`, so this object must outlive every use `api` makes of them.
void EconomyApi::Register(ClientApi& api) {
    api.Register("GetCatalogItems", true, [this](const Call& call) { return GetCatalogItems(call); });
    api.Register("GetStoreItems", true, [this](const Call& call) { return GetStoreItems(call); });
    api.Register("GetUserInventory", true, [this](const Call& call) { return GetUserInventory(call); });
    api.Register("StartPurchase", true, [this](const Call& call) { return StartPurchase(call); });
    api.Register("PayForPurchase", true, [this](const Call& call) { return PayForPurchase(call); });
    api.Register("ConfirmPurchase", true, [this](const Call& call) { return ConfirmPurchase(call); });
    api.Register("AddUserVirtualCurrency", true,
                 [this](const Call& call) { return AddUserVirtualCurrency(call); });
}

nlohmann::json EconomyApi::GetCatalogItems(const Call& call) {
    const RequestFields fields(call.body);
    const std::string catalog = CatalogName(m_context.config, fields.String("CatalogVersion", kMaxIdBytes));
    nlohmann::json items = nlohmann::json::array();
    // An unknown catalog is not an error here: the reply simply holds an empty list.
    if (const auto it = m_context.config.catalogs.find(catalog); it != m_context.config.catalogs.end())
        for (nlohmann::json item : *it) {
            // `item` is a copy, so stamping the catalog name on it leaves the shared configuration
            // unchanged.
            item["CatalogVersion"] = catalog;
            items.push_back(std::move(item));
        }
    return nlohmann::json{{"Catalog", std::move(items)}};
}

nlohmann::json EconomyApi::GetStoreItems(const Call& call) {
    const RequestFields fields(call.body);
    const std::string storeId = fields.RequiredString("StoreId", kMaxIdBytes);
    const auto asked = fields.String("CatalogVersion", kMaxIdBytes);
    const auto it = m_context.config.stores.find(storeId);
    // A store that exists but belongs to another catalog than the one asked for is reported as
    // missing. Without a CatalogVersion any store matches, whereas StartPurchase falls back to the
    // primary catalog and compares with that.
    if (it == m_context.config.stores.end() ||
        (asked && !asked->empty() && *asked != (*it)["CatalogVersion"]))
        throw ApiError("StoreNotFound", fmt::format("There is no store {}.", storeId));
    return nlohmann::json{
        {"Store", (*it)["Store"]}, {"StoreId", storeId}, {"CatalogVersion", (*it)["CatalogVersion"]}};
}

nlohmann::json EconomyApi::GetUserInventory(const Call& call) {
    RequestFields fields(call.body);
    return m_context.db.Read([&](SqlConnection& db) {
        EconomyStore economy(db);
        return nlohmann::json{{"Inventory", economy.Inventory(call.accountId)},
                              {"VirtualCurrency", economy.Balances(call.accountId)},
                              {"VirtualCurrencyRechargeTimes", nlohmann::json::object()}};
    });
}

// Builds the entry for one unit. The item must be in the catalog and, when `store` is not null, in
// that store as well. A store's price object replaces the catalog's as a whole and is not merged:
// catalog prices X 100 and Y 5 with a store price X 80 leave only X 80. The class, name and
// real-currency prices come from the catalog in either case.
nlohmann::json EconomyApi::CartItem(const std::string& catalog, const nlohmann::json* store,
                                    const std::string& itemId) const {
    const nlohmann::json* item = m_context.config.FindCatalogItem(catalog, itemId);
    const nlohmann::json* storeItem = store ? FindStoreItem(*store, itemId) : nullptr;
    if (!item || (store && !storeItem))
        throw ApiError("ItemNotFound", fmt::format("{} is not for sale here.", itemId));
    // Store prices override the catalog's, as on PlayFab.
    const nlohmann::json& priced =
        storeItem && storeItem->contains("VirtualCurrencyPrices") ? *storeItem : *item;
    return {{"ItemId", itemId},
            {"ItemClass", item->value("ItemClass", std::string())},
            {"DisplayName", item->value("DisplayName", std::string())},
            {"VirtualCurrencyPrices", priced.value("VirtualCurrencyPrices", nlohmann::json::object())},
            {"RealCurrencyPrices", item->value("RealCurrencyPrices", nlohmann::json::object())},
            {"VCAmount", nlohmann::json::object()}};
}

nlohmann::json EconomyApi::StartPurchase(const Call& call) {
    const RequestFields fields(call.body);
    const std::string catalog = CatalogName(m_context.config, fields.String("CatalogVersion", kMaxIdBytes));
    const auto storeId = fields.String("StoreId", kMaxIdBytes);
    const nlohmann::json* store = nullptr;
    if (storeId && !storeId->empty()) {
        const auto it = m_context.config.stores.find(*storeId);
        if (it == m_context.config.stores.end() || (*it)["CatalogVersion"] != catalog)
            throw ApiError("StoreNotFound", fmt::format("There is no store {} in {}.", *storeId, catalog));
        store = &*it;
    }
    const nlohmann::json& lines = fields.Array("Items", kMaxCartLines);
    if (lines.empty()) RequestFields::Fail("Items", "At least one item is required.");
    nlohmann::json contents = nlohmann::json::array();
    for (const auto& line : lines) {
        const RequestFields item(line);
        const std::string itemId = item.RequiredString("ItemId", kMaxIdBytes);
        const int64_t quantity = item.RequiredInteger("Quantity", 1, kMaxQuantity);
        for (int64_t i = 0; i < quantity; ++i) contents.push_back(CartItem(catalog, store, itemId));
    }
    return m_context.db.Write([&](SqlConnection& db) {
        const Order order =
            OrderStore(db).Create(call.accountId, catalog, storeId.value_or(""), contents, call.nowMs);
        return nlohmann::json{{"OrderId", order.orderId},
                              {"Contents", contents},
                              {"PaymentOptions", PaymentOptions(contents)},
                              {"VirtualCurrencyBalances", EconomyStore(db).Balances(call.accountId)}};
    });
}

nlohmann::json EconomyApi::PayForPurchase(const Call& call) {
    const RequestFields fields(call.body);
    const std::string orderId = fields.RequiredString("OrderId", kMaxIdBytes);
    const std::string currency = fields.RequiredString("Currency", 16);
    const std::string provider = fields.RequiredString("ProviderName", kMaxIdBytes);
    fields.String("ProviderTransactionId", kMaxIdBytes);
    return m_context.db.Write([&](SqlConnection& db) {
        OrderStore orders(db);
        const auto order = orders.Find(call.accountId, orderId);
        if (!order) throw ApiError("PurchaseDoesNotExist", "No such order.");
        if (order->status != "Init")
            throw ApiError("InvalidPurchaseTransactionStatus",
                           fmt::format("The order is already {}.", order->status));
        const auto price = CartPrice(order->contents, currency);
        if (provider != kVirtualCurrencyProvider || !price)
            throw ApiError("InvalidPaymentProvider", "This order cannot be paid that way.");
        EconomyStore economy(db);
        if (!economy.Subtract(call.accountId, currency, *price))
            throw ApiError("InsufficientFunds", fmt::format("Not enough {}.", currency));
        orders.Pay(orderId, currency, call.nowMs);
        return nlohmann::json{{"OrderId", orderId},
                              {"Status", "Approved"},
                              {"PurchaseCurrency", currency},
                              {"PurchasePrice", *price},
                              {"CreditApplied", 0},
                              {"VirtualCurrency", economy.Balances(call.accountId)},
                              {"VCAmount", nlohmann::json::object()}};
    });
}

nlohmann::json EconomyApi::ConfirmPurchase(const Call& call) {
    const RequestFields fields(call.body);
    const std::string orderId = fields.RequiredString("OrderId", kMaxIdBytes);
    return m_context.db.Write([&](SqlConnection& db) {
        OrderStore orders(db);
        const auto order = orders.Find(call.accountId, orderId);
        if (!order) throw ApiError("PurchaseDoesNotExist", "No such order.");
        if (!orders.Complete(orderId, call.nowMs))
            throw ApiError("InvalidPurchaseTransactionStatus", order->status == "Succeeded"
                                                                   ? "The order was already confirmed."
                                                                   : "The order is not paid.");
        EconomyStore economy(db);
        nlohmann::json items = nlohmann::json::array();
        for (const auto& line : order->contents) {
            const nlohmann::json* item =
                m_context.config.FindCatalogItem(order->catalogVersion, line["ItemId"]);
            if (!item) throw ApiError("ItemNotFound", "An item of the order has left the catalog.");
            const int64_t price = line["VirtualCurrencyPrices"].value(order->paidCurrency, int64_t{0});
            for (auto& granted : economy.Grant(call.accountId, *item, order->catalogVersion,
                                               order->paidCurrency, price, call.nowMs))
                items.push_back(std::move(granted));
        }
        return nlohmann::json{
            {"OrderId", orderId}, {"PurchaseDate", TimeFormat::FormatIso(call.nowMs)}, {"Items", items}};
    });
}

nlohmann::json EconomyApi::AddUserVirtualCurrency(const Call& call) {
    const ServerConfig& config = m_context.config;
    if (!config.allowClientAddVirtualCurrency)
        throw ApiError("APINotEnabledForGameClientAccess",
                       "This title does not let clients add virtual currency.");
    const RequestFields fields(call.body);
    const std::string code = fields.RequiredString("VirtualCurrency", 16);
    const int64_t amount = fields.RequiredInteger("Amount", INT32_MIN, INT32_MAX);
    if (!config.virtualCurrencies.count(code))
        throw ApiError("InvalidVirtualCurrency", fmt::format("There is no virtual currency {}.", code));
    if (amount < 1 || amount > config.maxClientAddVirtualCurrency)
        RequestFields::Fail(
            "Amount", fmt::format("Amount must be between 1 and {}.", config.maxClientAddVirtualCurrency));
    return m_context.db.Write([&](SqlConnection& db) {
        EconomyStore economy(db);
        if (economy.ClientGranted(call.accountId, code) + amount >
            config.maxClientAddVirtualCurrencyPerPlayer)
            RequestFields::Fail("Amount", fmt::format("A player may add at most {} {} in all.",
                                                      config.maxClientAddVirtualCurrencyPerPlayer, code));
        economy.AddClientGranted(call.accountId, code, amount);
        const int64_t before = economy.Balance(call.accountId, code).value_or(0);
        const int64_t after = economy.Add(call.accountId, code, amount);
        const auto account = AccountStore(db).FindById(call.accountId);
        return nlohmann::json{{"PlayFabId", account ? account->playFabId : std::string()},
                              {"VirtualCurrency", code},
                              {"BalanceChange", after - before},
                              {"Balance", after}};
    });
}

}  // namespace Caramora::Server
