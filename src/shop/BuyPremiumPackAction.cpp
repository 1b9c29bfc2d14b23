/*
 * Starts a store purchase behind a loading popup, once the shop and a connection are found to be
 * present.
 */
#include "src/core/GlobalController.h"
#include "src/shop/BuyPremiumPackAction.h"

#include "src/core/ConnectionManager.h"
#include "src/core/Utils.h"
#include "src/shop/IAPManager.h"
#include "src/ui/LoadingIndicatorPopup.h"

namespace Caramora {

ActionCheck BuyPremiumPackAction::Check() const {
    if (!GlobalController::IAPManager()) return ActionCheck::Refuse("the shop is not running");
    if (!Orlu::ConnectionManager::IsConnected()) return ActionCheck::Refuse("no connection");
    return ActionCheck::Allow();
}

void BuyPremiumPackAction::Apply() {
    LoadingIndicatorPopup::Show(PopupArgs(Orlu::Utils::TranslationOrKey("SHOP/POPUP/LOADING_TITLE"), "", ""));
    // The manager is used without a null test, so Apply relies on Check having allowed the action.
    GlobalController::IAPManager()->BuyProduct(m_productId);
}

}  // namespace Caramora
