#pragma once
// The shop's manager: what the rest of the game asks about real-money products, virtual goods and the
// premium balance. It owns the store side and the backend side, registers the "IAP" table's products
// with the store, loads the backend's store, catalog and inventory once the player is logged in, and
// passes every store purchase on to the backend for validation.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "src/data/IAPData.h"
#include "src/shop/PlayFabPurchaseHandler.h"
#include "src/shop/StorePurchaseHandler.h"

namespace Caramora {

class IAPManager : public eng::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void BuyProduct(const std::string& productid);
    std::string GetLocalizedTitle(const std::string& productId) const;
    std::string GetLocalizedPrice(const std::string& productId) const;
    int GetBundleCurrencyRewardAmount(const std::string& productId) const;
    int GetHardCurrencyPurchasePrice(const std::string& productId) const;
    bool DoesOwnVirtualGood(const std::string& productId) const;
    void PurchaseVirtualGood(const std::string& productId);
    void UpdateUserInventory();
    // Quest rewards and the like; 0 is ignored.
    void AddHardCurrencyTemp(int amount);
    void RestoreIOSPurchases();

    void StorePurchaseSuccess(const eng::Product& args, const Orlu::StoreReceipt& receipt);
    void StorePurchaseFailed(const std::string& errorString);

    Orlu::PlayFabPurchaseHandler* PlayFab() { return m_PlayFabPurchaseManager.get(); }
    Orlu::StorePurchaseHandler* Store() { return m_StorePurchaseManager.get(); }
    const std::vector<IAPData>& Products() const { return m_IAPDataList; }

private:
    void LoadBackendData();
    static void InstallDesktopStore();

    std::unique_ptr<Orlu::PlayFabPurchaseHandler> m_PlayFabPurchaseManager;
    std::unique_ptr<Orlu::StorePurchaseHandler> m_StorePurchaseManager;
    std::vector<IAPData> m_IAPDataList;
    bool m_listeningForLogin = false;
};

}  // namespace Caramora
