#pragma once
// The phone store's purchasing service as the game sees it: products registered by id and type, a
// listener told when the store is ready, when a purchase arrives (answered complete or pending) and when
// one fails; a controller that lists the products and starts purchases; and an extension that restores
// earlier purchases. One service is installed per run (the desktop sandbox store, or a fake in tests).

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};
enum class PurchaseProcessingResult { Complete, Pending };

const char* ReasonName(InitializationFailureReason reason);
const char* ReasonName(PurchaseFailureReason reason);

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string localizedTitle;
    std::string localizedDescription;
    std::string localizedPriceString;
    double localizedPrice = 0;
    std::string isoCurrencyCode;
};

struct Product {
    ProductDefinition definition;
    bool availableToPurchase = false;
    bool hasReceipt = false;
    std::string receipt;  // {"Store", "TransactionID", "Payload"} as JSON text
    ProductMetadata metadata;
};

class StoreController {
public:
    virtual ~StoreController() = default;
    virtual const std::vector<Product>& Products() const = 0;
    // The product with that id, or null.
    const Product* WithID(const std::string& id) const;
    virtual void InitiatePurchase(const std::string& productId) = 0;
};

class StoreExtensionProvider {
public:
    virtual ~StoreExtensionProvider() = default;
    // Delivers every earlier purchase the store still holds again, then tells whether it could ask.
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
};

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(StoreController& controller, StoreExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class StorePurchasing {
public:
    virtual ~StorePurchasing() = default;
    // Starts the service; the listener hears back (on the main thread) and must outlive the service's
    // use of it.
    virtual void Initialize(StoreListener& listener, std::vector<ProductDefinition> products) = 0;
    // Whether the receipt is the store's own, for this application; false for a forged or foreign one.
    virtual bool ValidateReceipt(const std::string& receipt) const = 0;

    // The service of this run of the game; null until one is installed.
    static StorePurchasing* Installed();
    static void Install(std::unique_ptr<StorePurchasing> service);
};

}  // namespace eng
