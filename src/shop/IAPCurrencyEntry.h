#pragma once
// One premium pack on the shop's currency page: the store's title and price and the bundle's premium
// amount, or the offline texts while there is no connection. Pressing it buys the pack.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/IAPData.h"

namespace Caramora {

class IAPCurrencyEntry : public eng::Component {
public:
    // Set up in the row's template.
    eng::Handle<eng::ui::Text> m_title;
    eng::Handle<eng::ui::Text> m_price;
    eng::Handle<eng::ui::Text> m_amount;
    eng::Handle<eng::ui::Button> m_button;
    eng::Handle<eng::ui::Image> m_image;

    void Awake() override;
    void OnDestroy() override;

    void InitEntry(const IAPData& data) { Setup(data); }
    void Setup(const IAPData& data);
    void OnPressed();
    void UserInventoryUpdated();
    void PurchaseFailedCallback();
    void ConnectionUpdated(bool isConnected, bool previouslyConnected);

private:
    void ShowStoreTexts();
    void ShowOfflineTexts();

    IAPData m_IAPData;
    int m_pressListener = 0;
};

}  // namespace Caramora
