#include "src/shop/PlayFabPurchaseHandler.h"

#include <cmath>
#include <optional>

#include "engine/platform/Log.h"
#include "src/core/GlobalController.h"
#include "src/economy/CurrencyManager.h"
#include "src/online/BaaSManager.h"

namespace Orlu {
namespace {

using nlohmann::json;

// A missing key or a value that is not an array gives an empty list, so an answer without its list
// clears what the caller held before.
std::vector<json> ListOf(const json& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end() || !it->is_array()) return {};
    return std::vector<json>(it->begin(), it->end());
}

// Reads the premium amount from a map of currency code to number: {"HC": 250} gives 250, while a
// missing "HC", "250" as text or 2.5 gives 0.
int HardCurrencyIn(const json& map) {
    if (!map.is_object()) return 0;
    const auto it = map.find(PlayFabPurchaseHandler::kHardCurrencyString);
    return it != map.end() && it->is_number_integer() ? it->get<int>() : 0;
}

}  // namespace

// Null while there is no backend manager. The retrieving calls and AddHardCurrency then do
// nothing, while the purchase and validation calls report a failure.
Caramora::PlayFabClient* PlayFabPurchaseHandler::Client() {
    Caramora::BaaSManager* backend = Caramora::GlobalController::BaaSManager();
    return backend ? &backend->Client() : nullptr;
}

void PlayFabPurchaseHandler::PurchaseFailed() {
    OnPurchaseFailedCallback().Invoke();
}

void PlayFabPurchaseHandler::RetrieveStore() {
    if (auto* client = Client())
        client->Call("GetStoreItems", {{"CatalogVersion", kCatalogName}, {"StoreId", kStoreName}},
                     [this](const json& data) { OnStoreItems(data); }, {});
}

void PlayFabPurchaseHandler::RetrieveCatalog() {
    if (auto* client = Client())
        client->Call("GetCatalogItems", {{"CatalogVersion", kCatalogName}},
                     [this](const json& data) { OnCatalogItems(data); }, {});
}

void PlayFabPurchaseHandler::GetUserInventoryRequest() {
    if (auto* client = Client())
        client->Call("GetUserInventory", json::object(), [this](const json& data) { OnUserInventory(data); },
                     {});
}

void PlayFabPurchaseHandler::OnStoreItems(const json& data) {
    m_StoreItems = ListOf(data, "Store");
}

void PlayFabPurchaseHandler::OnCatalogItems(const json& data) {
    m_CatalogItems = ListOf(data, "Catalog");
}

void PlayFabPurchaseHandler::OnUserInventory(const json& data) {
    m_UserInventory = ListOf(data, "Inventory");
    // A currency map without "HC" says nothing about the balance, so it stays as it was.
    const auto currencies = data.find("VirtualCurrency");
    Caramora::CurrencyManager* wallet = Caramora::GlobalController::CurrencyManager();
    if (wallet && currencies != data.end() && currencies->is_object() &&
        currencies->contains(kHardCurrencyString))
        wallet->SetPremiumCurrencyAmount(HardCurrencyIn(*currencies));
    OnUserInventoryUpdatedCallback().Invoke();
}

int PlayFabPurchaseHandler::HardCurrencyAmount() {
    const Caramora::CurrencyManager* wallet = Caramora::GlobalController::CurrencyManager();
    return wallet ? static_cast<int>(wallet->GetCurrentPremiumCurrencyAmount()) : 0;
}

// Answers from the last inventory received, so it is false for every id until the first one
// arrives.
bool PlayFabPurchaseHandler::DoesOwnItemByID(const std::string& id) const {
    for (const json& item : m_UserInventory)
        if (item.value("ItemId", std::string()) == id) return true;
    return false;
}

// The pointer leads into m_CatalogItems and is valid only until the next catalog answer replaces
// that list, so use it at once and don't store it.
const json* PlayFabPurchaseHandler::CatalogItem(const std::string& id) const {
    for (const json& item : m_CatalogItems)
        if (item.value("ItemId", std::string()) == id) return &item;
    return nullptr;
}

// A bundle whose "BundledVirtualCurrencies" is {"HC": 500} gives 500; an unknown id or an item
// without "Bundle" gives 0.
int PlayFabPurchaseHandler::GetBundleHardCurrencyRewardByID(const std::string& id) const {
    const json* item = CatalogItem(id);
    if (!item || !item->contains("Bundle")) return 0;
    return HardCurrencyIn((*item)["Bundle"].value("BundledVirtualCurrencies", json::object()));
}

// 0 stands for an unknown id as well as for an item with no premium price, so a caller can't take
// it to mean that the item is free.
int PlayFabPurchaseHandler::GetHardCurrencyPurchasePrice(const std::string& id) const {
    const json* item = CatalogItem(id);
    return item ? HardCurrencyIn(item->value("VirtualCurrencyPrices", json::object())) : 0;
}

void PlayFabPurchaseHandler::PurchaseVirtualGood(const std::string& id) {
    auto* client = Client();
    if (!client) return PurchaseFailed();
    client->Call(
        "StartPurchase",
        {{"CatalogVersion", kCatalogName},
         {"StoreId", kStoreName},
         {"Items", json::array({{{"ItemId", id}, {"Quantity", 1}}})}},
        [this](const json& started) { PayForPurchase(started); }, [](const auto&) { PurchaseFailed(); });
}

void PlayFabPurchaseHandler::PayForPurchase(const json& started) {
    const std::string order = started.value("OrderId", std::string());
    std::optional<std::string> provider;
    for (const json& candidate : ListOf(started, "PaymentOptions"))
        if (candidate.is_object() && candidate.value("Currency", std::string()) == kHardCurrencyString)
            provider = candidate.value("ProviderName", std::string());
    auto* client = Client();
    if (!client || !provider) return PurchaseFailed();
    client->Call(
        "PayForPurchase",
        {{"OrderId", order}, {"Currency", kHardCurrencyString}, {"ProviderName", *provider}},
        [this, order](const json&) {
            auto* client = Client();
            if (!client) return PurchaseFailed();
            client->Call(
                "ConfirmPurchase", {{"OrderId", order}}, [this](const json&) { GetUserInventoryRequest(); },
                [](const auto&) { PurchaseFailed(); });
        },
        [](const auto&) { PurchaseFailed(); });
}

nlohmann::ordered_json PlayFabPurchaseHandler::ValidationRequest(const eng::Product& purchase,
                                                                 const StoreReceipt& receipt) {
    // A receipt without a Google payload still makes a request, with the receipt and signature
    // texts empty.
    const auto payload = receipt.GetGooglePayload().value_or(StoreReceipt::SGooglePayload{});
    // Rounding matters for the price: 19.99 has no exact binary form, so 19.99 * 100 can land just
    // under 1999, and plain truncation would then send 1998.
    return {{"ReceiptJson", payload.json},
            {"Signature", payload.signature},
            {"CurrencyCode", purchase.metadata.isoCurrencyCode},
            {"PurchasePrice", static_cast<long long>(std::llround(purchase.metadata.localizedPrice * 100))}};
}

void PlayFabPurchaseHandler::ValidatePurchaseItem(const eng::Product& purchase, const StoreReceipt& receipt) {
    auto* client = Client();
    if (!client) return PurchaseFailed();
    client->Call(
        "ValidateGooglePlayPurchase", ValidationRequest(purchase, receipt),
        [this](const json&) { GetUserInventoryRequest(); },
        [](const Caramora::PlayFabError& error) {
            eng::Log::Warning("ValidateGooglePlayPurchase failed: " + error.GenerateErrorReport());
            PurchaseFailed();
        });
}

// The balance is not raised here; it changes when the inventory requested after the grant arrives.
void PlayFabPurchaseHandler::AddHardCurrency(int amount) {
    if (auto* client = Client())
        client->Call("AddUserVirtualCurrency", {{"VirtualCurrency", kHardCurrencyString}, {"Amount", amount}},
                     [this](const json&) { GetUserInventoryRequest(); }, {});
}

}  // namespace Orlu
