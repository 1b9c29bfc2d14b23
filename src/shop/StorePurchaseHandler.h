#pragma once
// The store side of real-money purchases: registers the products with the store purchasing service,
// gives their localised titles and prices, starts purchases and hands each arriving purchase with a
// valid receipt to whoever listens (answered "complete"); anything else stays pending with the store.
// The controller and the extensions are class-wide: the service is started once per run.

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/SessionValue.h"
#include "engine/platform/StorePurchasing.h"
#include "src/shop/StoreReceipt.h"

namespace Orlu {

class StorePurchaseHandler : public eng::StoreListener {
public:
    static constexpr const char* kName = "StorePurchaseHandler";
    static constexpr const char* kOffline = "Offline";

    using SucceededEvent = std::function<void(const eng::Product& purchase, const StoreReceipt& receipt)>;
    using FailedEvent = std::function<void(const std::string& reason)>;
    SucceededEvent OnPurchaseSucceeded;
    FailedEvent OnPurchaseFailedEvent;

    static eng::StoreController* StoreController() { return m_StoreController.Get(); }
    static eng::StoreExtensionProvider* StoreExtensionProvider() { return m_StoreExtensionProvider.Get(); }
    static bool IsInitialised() { return StoreController() && StoreExtensionProvider(); }

    void AddProduct(const std::string& id, eng::ProductType type);
    void Initialise();

    std::string GetCostLocalisedString(const std::string& id) const;
    std::string GetLocalizedTitle(const std::string& id) const;
    std::string GetLocalizedDescription(const std::string& id) const;
    bool IsOwnedAndroid(const std::string& id) const;
    bool IsValidReceipt(const std::string& receipt) const;
    void BuyProductByStoreID(const std::string& id);
    void RestorePurchases();

    // The store's title without the parenthesised groups it adds (the application's name).
    static std::string CleanTitle(const std::string& title);

    void OnInitialized(eng::StoreController& controller, eng::StoreExtensionProvider& extensions) override;
    void OnInitializeFailed(eng::InitializationFailureReason reason) override;
    eng::PurchaseProcessingResult ProcessPurchase(const eng::Product& purchase) override;
    void OnPurchaseFailed(const eng::Product& product, eng::PurchaseFailureReason reason) override;

private:
    static const eng::Product* Find(const std::string& id);

    std::vector<eng::ProductDefinition> m_ProductDefinitions;

    static inline eng::SessionValue<eng::StoreController*> m_StoreController{nullptr};
    static inline eng::SessionValue<eng::StoreExtensionProvider*> m_StoreExtensionProvider{nullptr};
};

}  // namespace Orlu
