/*
 * Shows one premium pack and keeps its texts in step with the connection and the store data. Setup
 * stores the product and picks the store or offline texts; after that, connection changes and
 * inventory updates choose again. The texts are looked up by the stored product's id, so Setup has
 * to come before any of those events can show something useful. A press goes through
 * BuyPremiumPackAction, and the shared callbacks close the loading popup afterwards.
 */
#include "src/shop/IAPCurrencyEntry.h"

#include <fmt/format.h>

#include "src/core/ConnectionManager.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/shop/BuyPremiumPackAction.h"
#include "src/shop/IAPManager.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/LoadingIndicatorPopup.h"

namespace Caramora {
namespace {

using Handler = Orlu::PlayFabPurchaseHandler;

void SetText(const eng::Handle<eng::ui::Text>& label, const std::string& text) {
    if (auto* l = label.Get()) l->text = text;
}

}  // namespace

void IAPCurrencyEntry::Awake() {
    if (auto* button = m_button.Get()) m_pressListener = button->onClick.AddListener([this] { OnPressed(); });
    Orlu::ConnectionManager::OnConnectionUpdate().Add({this, &IAPCurrencyEntry::ConnectionUpdated});
    Handler::OnUserInventoryUpdatedCallback().Add({this, &IAPCurrencyEntry::UserInventoryUpdated});
    Handler::OnPurchaseFailedCallback().Add({this, &IAPCurrencyEntry::PurchaseFailedCallback});
}

void IAPCurrencyEntry::OnDestroy() {
    if (auto* button = m_button.Get()) button->onClick.RemoveListener(m_pressListener);
    // These events outlive the row, so each pair added in Awake is removed again, or the next
    // event would call a destroyed object.
    Orlu::ConnectionManager::OnConnectionUpdate().Remove({this, &IAPCurrencyEntry::ConnectionUpdated});
    Handler::OnUserInventoryUpdatedCallback().Remove({this, &IAPCurrencyEntry::UserInventoryUpdated});
    Handler::OnPurchaseFailedCallback().Remove({this, &IAPCurrencyEntry::PurchaseFailedCallback});
}

void IAPCurrencyEntry::Setup(const IAPData& data) {
    // Stored first, because ShowStoreTexts reads the id from m_IAPData and not from the argument.
    m_IAPData = data;
    if (Orlu::ConnectionManager::IsConnected())
        ShowStoreTexts();
    else
        ShowOfflineTexts();
    if (auto* image = m_image.Get(); image && !data.m_iconPath.empty()) image->sprite = data.m_iconPath;
}

void IAPCurrencyEntry::ShowStoreTexts() {
    const IAPManager* shop = GlobalController::IAPManager();
    // A connection without a running shop has no texts to offer, so it is shown as offline.
    if (!shop) return ShowOfflineTexts();
    const std::string& id = m_IAPData.m_iapIdString;
    SetText(m_title, shop->GetLocalizedTitle(id));
    SetText(m_price, shop->GetLocalizedPrice(id));
    SetText(m_amount, fmt::format("<sprite=0> {}", shop->GetBundleCurrencyRewardAmount(id)));
}

void IAPCurrencyEntry::ShowOfflineTexts() {
    const std::string offline = Orlu::Utils::TranslationOrKey("SHOP/OFFLINE");
    SetText(m_title, offline);
    SetText(m_price, offline);
    SetText(m_amount, "---");
}

void IAPCurrencyEntry::ConnectionUpdated(bool isConnected, bool previouslyConnected) {
    // Only a change of state repaints: true after false shows the store texts, false after true
    // the offline ones, and a repeated state leaves the labels alone.
    if (previouslyConnected && !isConnected) ShowOfflineTexts();
    if (isConnected && !previouslyConnected) ShowStoreTexts();
}

void IAPCurrencyEntry::OnPressed() {
    BuyPremiumPackAction buy(m_IAPData.m_iapIdString);
    // Whatever reason Check gives for refusing, the player sees the no-connection popup.
    if (buy.Check()) return buy.Apply();
    const auto text = [](const char* key) { return Orlu::Utils::TranslationOrKey(key); };
    GenericPopup::Show(PopupArgs(text("POPUPS/NO_CONNECTION/TITLE"), text("POPUPS/NO_CONNECTION/BODY"),
                                 text("POPUPS/OK")));
}

// The catalog and the store come in after the page may have been made: their texts follow.
void IAPCurrencyEntry::UserInventoryUpdated() {
    // The callback is shared, so this row may close a popup that another row's purchase opened.
    LoadingIndicatorPopup::CloseIfOpen();
    if (Orlu::ConnectionManager::IsConnected()) ShowStoreTexts();
}

void IAPCurrencyEntry::PurchaseFailedCallback() {
    LoadingIndicatorPopup::CloseIfOpen();
}

}  // namespace Caramora
