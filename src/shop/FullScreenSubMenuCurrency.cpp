/*
 * Fills the currency page by filtering the product table and spawning one entry per matching
 * product, each named by its uid. The restore button is spawned after the packs. Without a
 * DataManager the page stays empty, restore button included.
 */
#include "src/shop/FullScreenSubMenuCurrency.h"

#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "engine/ui/Button.h"
#include "src/shop/IAPCurrencyEntry.h"
#include "src/shop/IAPManager.h"

namespace Caramora {

void FullScreenSubMenuCurrency::BuildMenu() {
    DataManager* data = GlobalController::DataManager();
    if (!data) return;
    std::vector<IAPData> packs;
    for (const IAPData& product : data->GetCopyIAPs())
        if (product.m_iapModifierTypes == CRDataTypes::eIapModifierType::ADD_HARD) packs.push_back(product);
    SpawnEntries<IAPCurrencyEntry>(Registered(m_entryPrefabPath), m_entryPrefabPath, packs,
                                   [](const IAPData& product) { return product.m_uid; });
    eng::Object* restore = Spawn(Registered(m_restorePrefabPath), m_restorePrefabPath, gameObject(), "RestorePurchases");
    // A failed spawn or a prefab without a button just leaves restoring out. The listener captures
    // nothing and looks the manager up on each press, so it holds no pointer that could go stale.
    if (auto* button = restore ? restore->GetComponentInChildren<eng::ui::Button>() : nullptr)
        button->onClick.AddListener([] {
            if (IAPManager* shop = GlobalController::IAPManager()) shop->RestoreIOSPurchases();
        });
}

}  // namespace Caramora
