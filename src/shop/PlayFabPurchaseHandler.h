#pragma once
// The backend side of the store: the catalog, the store and the player's inventory from PlayFab, the
// premium balance read from every inventory answer (kept in the wallet), virtual goods bought with premium
// currency (start, pay, confirm) and store receipts sent for validation. The balance and the callback lists
// are class-wide, as every shop row reads them.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/SessionValue.h"
#include "engine/platform/StorePurchasing.h"
#include "src/core/Delegate.h"
#include "src/shop/StoreReceipt.h"

namespace Caramora {
class PlayFabClient;
}

namespace Orlu {

class PlayFabPurchaseHandler {
public:
    static constexpr const char* kHardCurrencyString = "HC";
    static constexpr const char* kCatalogName = "Catalog";
    static constexpr const char* kStoreName = "MobileStore";

    // The premium balance: the wallet's, which every inventory answer and premium reward updates, so the
    // shop and the top bar read one number.
    static int HardCurrencyAmount();
    static MulticastDelegate<>& OnUserInventoryUpdatedCallback() { return s_inventoryUpdated.Get(); }
    static MulticastDelegate<>& OnPurchaseFailedCallback() { return s_purchaseFailed.Get(); }

    void Initialise() {}
    void RetrieveStore();
    void RetrieveCatalog();
    void GetUserInventoryRequest();

    bool DoesOwnItemByID(const std::string& id) const;
    int GetBundleHardCurrencyRewardByID(const std::string& id) const;
    int GetHardCurrencyPurchasePrice(const std::string& id) const;
    bool HasCatalog() const { return !m_CatalogItems.empty(); }
    const std::vector<nlohmann::json>& Inventory() const { return m_UserInventory; }

    void PurchaseVirtualGood(const std::string& id);
    void ValidatePurchaseItem(const eng::Product& purchase, const StoreReceipt& receipt);
    void AddHardCurrency(int amount);

    // The answers, as they arrive.
    void OnStoreItems(const nlohmann::json& data);
    void OnCatalogItems(const nlohmann::json& data);
    void OnUserInventory(const nlohmann::json& data);
    // ValidateGooglePlayPurchase's request: the Google payload, the store's currency and its local
    // price in hundredths.
    static nlohmann::ordered_json ValidationRequest(const eng::Product& purchase,
                                                    const StoreReceipt& receipt);

private:
    static Caramora::PlayFabClient* Client();
    static void PurchaseFailed();
    const nlohmann::json* CatalogItem(const std::string& id) const;
    void PayForPurchase(const nlohmann::json& started);

    std::vector<nlohmann::json> m_StoreItems;
    std::vector<nlohmann::json> m_CatalogItems;
    std::vector<nlohmann::json> m_UserInventory;

    static inline eng::SessionValue<MulticastDelegate<>> s_inventoryUpdated;
    static inline eng::SessionValue<MulticastDelegate<>> s_purchaseFailed;
};

}  // namespace Orlu
