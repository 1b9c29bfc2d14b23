/*
 * Decides whether a theme offer may be bought and, as a separate step, sends the purchase. Check
 * tests the conditions one after another and reports the first that fails; Apply repeats none of
 * them, so a caller runs Check first. Apply returns nothing: whether the purchase worked has to be
 * learnt from the purchase handler's callbacks.
 */
#include "src/shop/BuyThemeAction.h"

#include <fmt/format.h>

#include "src/core/GlobalController.h"
#include "src/online/BaaSManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/shop/IAPManager.h"

namespace Caramora {

ActionCheck BuyThemeAction::Check() const {
    const IAPManager* shop = GlobalController::IAPManager();
    const BaaSManager* backend = GlobalController::BaaSManager();
    const ProfileManager* profile = GlobalController::ProfileManager();
    // The managers are dereferenced further down, so this test has to stay first.
    if (!shop || !backend || !profile) return ActionCheck::Refuse("the shop is not running");
    if (m_offer.IsDefault()) return ActionCheck::Refuse("the default theme is free");
    // Ownership is tested before login, so an owned theme is reported as owned even while offline.
    if (shop->DoesOwnVirtualGood(m_offer.uid)) return ActionCheck::Refuse("the theme is owned already");
    if (!backend->IsClientLoggedIn()) return ActionCheck::Refuse("offline");
    if (!ThemeOffer::MeetsContractLv(profile->GetContractLevel(), m_offer.contractLvReq))
        return ActionCheck::Refuse(fmt::format("needs contract level {}", m_offer.contractLvReq));
    if (!ThemeOffer::MeetsEfficiencyRank(profile->State().highestEfficiencyRankReached, m_offer.efficiencyLvReq))
        return ActionCheck::Refuse(fmt::format("needs efficiency rank {}", m_offer.efficiencyLvReq));
    if (!ThemeOffer::MeetsHardCurrency(Orlu::PlayFabPurchaseHandler::HardCurrencyAmount(), m_offer.cost))
        return ActionCheck::Refuse("not enough premium currency");
    return ActionCheck::Allow(m_offer.cost);
}

void BuyThemeAction::Apply() {
    if (IAPManager* shop = GlobalController::IAPManager()) shop->PurchaseVirtualGood(m_offer.uid);
}

}  // namespace Caramora
