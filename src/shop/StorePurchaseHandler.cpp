/*
 * Stands between the shop and the engine's purchasing service. Products are added first;
 * Initialise then sends them with this object as the listener, and OnInitialized stores the
 * controller and extensions that the other methods depend on. A purchase leaves through
 * BuyProductByStoreID and comes back in ProcessPurchase or OnPurchaseFailed, which pass it to the
 * two event functions. Until the service has answered, titles and prices read "Offline".
 */
#include "src/shop/StorePurchaseHandler.h"

#include <regex>

#include <fmt/format.h>

#include "engine/platform/Log.h"

namespace Orlu {

// Only extends the local list, so products have to be added before Initialise sends it. Duplicate
// ids are not filtered out.
void StorePurchaseHandler::AddProduct(const std::string& id, eng::ProductType type) {
    m_ProductDefinitions.push_back({id, type});
}

void StorePurchaseHandler::Initialise() {
    // The controller and extensions are shared by the class, so once one handler has started the
    // service, a later one stops here and its own products are not sent.
    if (IsInitialised()) {
        eng::Log::Info(fmt::format("[{}] Initialized", kName));
        return;
    }
    eng::StorePurchasing* service = eng::StorePurchasing::Installed();
    // Without an installed service the failure takes the same route as a refusal by the service
    // itself.
    if (!service) return OnInitializeFailed(eng::InitializationFailureReason::PurchasingUnavailable);
    service->Initialize(*this, m_ProductDefinitions);
}

// Both pointers are set together, and from here on IsInitialised is true. Only addresses are kept,
// so both objects must outlive their use here.
void StorePurchaseHandler::OnInitialized(eng::StoreController& controller,
                                         eng::StoreExtensionProvider& extensions) {
    eng::Log::Info(fmt::format("[{}] OnInitialized: PASS", kName));
    m_StoreController = &controller;
    m_StoreExtensionProvider = &extensions;
}

// The pointers stay null, so the handler remains offline and Initialise can be called again.
void StorePurchaseHandler::OnInitializeFailed(eng::InitializationFailureReason reason) {
    eng::Log::Info(std::string("OnInitializeFailed InitializationFailureReason:") + eng::ReasonName(reason));
}

// Null when the store has not started as well as for an unknown id, so callers need only one test.
const eng::Product* StorePurchaseHandler::Find(const std::string& id) {
    return StoreController() ? StoreController()->WithID(id) : nullptr;
}

// Gives "Offline" before the store has started, the store's own price text for a known product,
// and an empty string with an error in the log for an unknown one.
std::string StorePurchaseHandler::GetCostLocalisedString(const std::string& id) const {
    if (!IsInitialised()) return kOffline;
    if (const eng::Product* product = Find(id)) return product->metadata.localizedPriceString;
    eng::Log::Error(fmt::format("Attempted to get cost of {} but was not registered product", id));
    return "";
}

std::string StorePurchaseHandler::CleanTitle(const std::string& title) {
    // The lazy match stops at the first closing bracket, so "Gems (A) Big (B)" loses "(A)" and
    // "(B)" but keeps "Big"; a greedy one would remove everything from the first "(" to the last
    // ")". The spaces around a group stay.
    static const std::regex kGroup("\\((.*?)\\)");
    return std::regex_replace(title, kGroup, "");
}

std::string StorePurchaseHandler::GetLocalizedTitle(const std::string& id) const {
    if (!IsInitialised()) return kOffline;
    const eng::Product* product = Find(id);
    return product ? CleanTitle(product->metadata.localizedTitle) : "";
}

// Unlike the title, the description is empty and not "Offline" before the store has started.
std::string StorePurchaseHandler::GetLocalizedDescription(const std::string& id) const {
    const eng::Product* product = Find(id);
    return product ? product->metadata.localizedDescription : "";
}

bool StorePurchaseHandler::IsOwnedAndroid(const std::string& id) const {
    const eng::Product* product = Find(id);
    return product && product->hasReceipt && IsValidReceipt(product->receipt);
}

// With no service installed nothing can be checked, so every receipt counts as invalid.
bool StorePurchaseHandler::IsValidReceipt(const std::string& receipt) const {
    const eng::StorePurchasing* service = eng::StorePurchasing::Installed();
    return service && service->ValidateReceipt(receipt);
}

void StorePurchaseHandler::BuyProductByStoreID(const std::string& id) {
    if (!IsInitialised()) {
        eng::Log::Error("BuyProductID FAIL. Not initialized.");
        if (OnPurchaseFailedEvent) OnPurchaseFailedEvent("Store not initialized");
        return;
    }
    const eng::Product* product = Find(id);
    if (!product || !product->availableToPurchase) {
        eng::Log::Error(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
        return;
    }
    eng::Log::Info(fmt::format("Purchasing product asychronously: '{}'", id));
    // This only starts the purchase; its outcome arrives through ProcessPurchase or
    // OnPurchaseFailed.
    StoreController()->InitiatePurchase(id);
}

// Set OnPurchaseSucceeded before purchases can arrive: with no listener even a valid one is
// answered as pending. The log line below covers that case and an invalid receipt alike.
eng::PurchaseProcessingResult StorePurchaseHandler::ProcessPurchase(const eng::Product& purchase) {
    if (OnPurchaseSucceeded && IsValidReceipt(purchase.receipt)) {
        OnPurchaseSucceeded(purchase, StoreReceipt(purchase.receipt));
        return eng::PurchaseProcessingResult::Complete;
    }
    eng::Log::Info(fmt::format("ProcessPurchase: FAIL. Unrecognized product: '{}'", purchase.definition.id));
    return eng::PurchaseProcessingResult::Pending;
}

void StorePurchaseHandler::OnPurchaseFailed(const eng::Product& product, eng::PurchaseFailureReason reason) {
    const char* name = eng::ReasonName(reason);
    eng::Log::Info(fmt::format("[IAPManager] OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}",
                               product.definition.id, name));
    if (OnPurchaseFailedEvent)
        OnPurchaseFailedEvent(name);
    else
        eng::Log::Warning("[IAPManager] Purchase failed but no one listened!");
}

void StorePurchaseHandler::RestorePurchases() {
    if (!IsInitialised()) {
        eng::Log::Info("RestorePurchases FAIL. Not initialized.");
        return;
    }
    eng::Log::Info("RestorePurchases started ...");
    // The result is only logged, and the callback captures nothing, so it doesn't depend on this
    // handler's lifetime.
    StoreExtensionProvider()->RestoreTransactions([](bool result) {
        eng::Log::Info(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                       ". If no further messages, no purchases available to restore.");
    });
}

}  // namespace Orlu
