/*
 * Keeps the purchasing service of the current run in one slot and turns failure reasons into text.
 * Install and Installed both go through Slot(), which falls back to an empty pointer once the
 * session number has moved on, so a service must be installed after its run begins, not before.
 */
#include "engine/platform/StorePurchasing.h"

#include "engine/platform/SessionValue.h"

namespace eng {
namespace {

// A service lives for one run of the game: the next run installs its own.
std::shared_ptr<StorePurchasing>& Slot() {
    // The reset happens at the first access in the new run, not when that run begins; until then
    // the old service stays alive.
    static SessionValue<std::shared_ptr<StorePurchasing>> service;
    return service.Get();
}

}  // namespace

const char* ReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    // Reached only by a value outside the enum, since each named reason returns above.
    return "Unknown";
}

const char* ReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

// The first match wins if ids repeat. The pointer leads into the vector behind Products(), so it
// lasts only while that vector is left unchanged.
const Product* StoreController::WithID(const std::string& id) const {
    for (const Product& product : Products())
        if (product.definition.id == id) return &product;
    return nullptr;
}

StorePurchasing* StorePurchasing::Installed() {
    return Slot().get();
}

// The slot takes ownership and drops the previous service; a raw pointer from Installed() does not
// keep that one alive.
void StorePurchasing::Install(std::unique_ptr<StorePurchasing> service) {
    Slot() = std::move(service);
}

}  // namespace eng
