#include "server/SandboxStore.h"

#include <fmt/format.h>

#include "server/ApiError.h"
#include "server/EconomyApi.h"
#include "server/JsonInput.h"
#include "server/RequestFields.h"

namespace Caramora::Server {

namespace {

HttpReply Success(const nlohmann::json& data) {
    return HttpReply{200, ClientApi::Dump({{"code", 200}, {"status", "OK"}, {"data", data}})};
}

// The "RM" price in cents. A missing or non-integer price gives 0, which the callers take as not
// for sale.
int64_t RealPrice(const nlohmann::json& item) {
    const auto prices = item.value("RealCurrencyPrices", nlohmann::json::object());
    return prices.contains("RM") && prices["RM"].is_number_integer() ? prices["RM"].get<int64_t>() : 0;
}

}  // namespace

// For 1205 cents in USD the price is 12.05 and the text "12.05 USD"; the two-digit padding keeps
// it from reading "12.5". The split into whole units and cents relies on a price that is not
// negative, and Products passes only those above 0.
nlohmann::json SandboxStore::Product(const nlohmann::json& item, const std::string& currency) {
    const int64_t cents = RealPrice(item);
    return {{"ProductId", item["ItemId"]},
            {"Title", item.value("DisplayName", item["ItemId"].get<std::string>())},
            {"Description", item.value("Description", std::string())},
            {"IsoCurrencyCode", currency},
            {"PriceInCents", cents},
            {"LocalizedPrice", static_cast<double>(cents) / 100.0},
            {"LocalizedPriceString", fmt::format("{}.{:02} {}", cents / 100, cents % 100, currency)}};
}

HttpReply SandboxStore::Products() const {
    if (!m_context.config.sandboxStoreEnabled)
        return ClientApi::ErrorReply(ApiError("NotFound", "The sandbox store is switched off."));
    const std::string catalog = EconomyApi::CatalogName(m_context.config, std::nullopt);
    nlohmann::json products = nlohmann::json::array();
    // A catalog name that is not configured gives an empty product list, not an error.
    if (const auto it = m_context.config.catalogs.find(catalog); it != m_context.config.catalogs.end())
        for (const auto& item : *it)
            if (RealPrice(item) > 0) products.push_back(Product(item, m_context.config.sandboxCurrency));
    return Success({{"Products", products}});
}

// The result is JSON text nested three deep: the purchase is a string inside the payload, the
// payload a string inside the receipt, and the receipt a string in the reply, so the client has to
// parse each layer in turn. Each call draws a new random order id, the key receipt validation
// redeems by, so buying the same item twice gives two receipts that each count.
nlohmann::json SandboxStore::Receipt(const nlohmann::json& item) const {
    const int64_t now = m_context.clock.NowMs();
    // Field names and order as Google Play's INAPP_PURCHASE_DATA.
    const nlohmann::ordered_json purchase = {{"orderId", "GPA.SANDBOX-" + Crypto::RandomHex(8)},
                                             {"packageName", m_context.config.googlePlayPackageName},
                                             {"productId", item["ItemId"]},
                                             {"purchaseTime", now},
                                             {"purchaseState", 0},
                                             {"purchaseToken", Crypto::RandomHex(24)},
                                             {"quantity", 1},
                                             {"acknowledged", false}};
    // Written out once, because the signature covers these exact bytes and the same string has to
    // reach validation.
    const std::string json = purchase.dump();
    const nlohmann::json payload = {{"json", json},
                                    {"signature", Crypto::SignReceipt(m_context.receiptSigningKey, json)}};
    const nlohmann::json receipt = {
        {"Store", "GooglePlay"}, {"TransactionID", purchase["orderId"]}, {"Payload", payload.dump()}};
    return {{"Receipt", receipt.dump()},
            {"TransactionID", purchase["orderId"]},
            {"ProductId", item["ItemId"]},
            {"IsoCurrencyCode", m_context.config.sandboxCurrency},
            {"PurchasePrice", RealPrice(item)}};
}

HttpReply SandboxStore::Purchase(const std::string& body, const std::string& ticket) const {
    try {
        if (!m_context.config.sandboxStoreEnabled)
            throw ApiError("NotFound", "The sandbox store is switched off.");
        // The throttle key needs the account, so authentication comes first. Parsing waits until
        // after both, so a malformed body still passes through the throttle.
        const int64_t account = m_api.Authenticate(ticket);
        m_api.Throttle(fmt::format("player:{}", account));
        const auto request = JsonInput::Parse(body);
        if (!request) throw ApiError("InvalidParams", "The request body is not valid JSON.");
        const std::string productId = RequestFields(*request).RequiredString("ProductId", 128);
        const nlohmann::json* item = m_context.config.FindCatalogItem(
            EconomyApi::CatalogName(m_context.config, std::nullopt), productId);
        // An unknown item and one without a real-money price get the same answer, matching the
        // filter in Products.
        if (!item || RealPrice(*item) <= 0)
            throw ApiError("ItemNotFound", fmt::format("{} is not sold in the store.", productId));
        return Success(Receipt(*item));
    } catch (const ApiError& error) {
        return ClientApi::ErrorReply(error);
    }
}

}  // namespace Caramora::Server
