#include "server/ReceiptApi.h"

#include <fmt/format.h>

#include "server/ApiError.h"
#include "server/EconomyApi.h"
#include "server/EconomyStore.h"
#include "server/JsonInput.h"
#include "server/OrderStore.h"
#include "server/RequestFields.h"

namespace Caramora::Server {

namespace {

constexpr size_t kMaxReceiptBytes = 8192;
constexpr int kPurchased = 0;  // Google's purchaseState: 0 purchased, 1 cancelled, 2 pending

}  // namespace

void ReceiptApi::Register(ClientApi& api) {
    api.Register("ValidateGooglePlayPurchase", true, [this](const Call& call) { return Validate(call); });
}

// Text that does not parse becomes null, so it fails the object test and gets the same error as
// JSON of another shape. Validate relies on the string test here when it converts productId
// without checking.
nlohmann::json ReceiptApi::ReadPurchase(const std::string& receiptJson) {
    nlohmann::json purchase = JsonInput::Parse(receiptJson).value_or(nullptr);
    if (!purchase.is_object() || !purchase.value("productId", nlohmann::json()).is_string())
        throw ApiError("InvalidReceipt", "The receipt is not a Google Play purchase.");
    return purchase;
}

nlohmann::json ReceiptApi::Validate(const Call& call) {
    const RequestFields fields(call.body);
    const std::string receiptJson = fields.RequiredString("ReceiptJson", kMaxReceiptBytes);
    const std::string signature = fields.RequiredString("Signature", kMaxReceiptBytes);
    const std::string currency = fields.String("CurrencyCode", 8).value_or("");
    const int64_t price = fields.Integer("PurchasePrice", 0, UINT32_MAX).value_or(0);
    const std::string catalog =
        EconomyApi::CatalogName(m_context.config, fields.String("CatalogVersion", 128));
    if (!Crypto::VerifyReceipt(m_context.receiptVerifyKey, receiptJson, signature))
        throw ApiError("InvalidReceipt", "The receipt's signature does not match the store key.");
    const nlohmann::json purchase = ReadPurchase(receiptJson);
    const std::string& package = m_context.config.googlePlayPackageName;
    if (!package.empty() && purchase.value("packageName", std::string()) != package)
        throw ApiError("InvalidBundleID", "The receipt is for another application.");
    if (purchase.value("purchaseState", kPurchased) != kPurchased)
        throw ApiError("ReceiptCancelled", "The purchase was cancelled or is not complete.");
    const std::string productId = purchase["productId"];
    const nlohmann::json* item = m_context.config.FindCatalogItem(catalog, productId);
    if (!item)
        throw ApiError("NoMatchingCatalogItemForReceipt", fmt::format("No catalog item is {}.", productId));
    if (item->value("RealCurrencyPrices", nlohmann::json::object()).empty())
        throw ApiError("NoRealMoneyPriceForCatalogItem", fmt::format("{} is not sold for money.", productId));
    const std::string receiptKey = purchase.value("orderId", purchase.value("purchaseToken", std::string()));
    if (receiptKey.empty())
        throw ApiError("InvalidReceipt", "The receipt has neither an order id nor a token.");
    return m_context.db.Write([&](SqlConnection& db) {
        if (!OrderStore(db).Redeem("google:" + receiptKey, call.accountId, productId, call.nowMs))
            throw ApiError("ReceiptAlreadyUsed", "This receipt has already been redeemed.");
        nlohmann::json items =
            EconomyStore(db).Grant(call.accountId, *item, catalog, currency, price, call.nowMs);
        const nlohmann::json fulfillment = {{"FulfilledItems", items},
                                            {"RecordedPriceSource", "Request"},
                                            {"RecordedTransactionCurrency", currency},
                                            {"RecordedTransactionTotal", price}};
        return nlohmann::json{{"Fulfillments", nlohmann::json::array({fulfillment})}};
    });
}

}  // namespace Caramora::Server
