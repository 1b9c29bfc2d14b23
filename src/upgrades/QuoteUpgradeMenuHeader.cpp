/*
 * Rewrites two captions every frame, reading the countdown from UpgradeQuoteController and the net
 * worth from the profile, formatted by the currency manager.
 */
#include "src/upgrades/QuoteUpgradeMenuHeader.h"

#include "src/core/GlobalController.h"
#include "src/core/TimeUtils.h"
#include "src/core/Utils.h"
#include "src/economy/CurrencyManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/upgrades/UpgradeQuoteController.h"

namespace Caramora {
namespace {}  // namespace

// Static and free of component state: the text depends on the argument and the current
// translation.
std::string QuoteUpgradeMenuHeader::CountdownText(float secondsLeft) {
    return Orlu::Utils::TranslationOrKey(kRefreshKey) + " " +
           Orlu::TimeUtils::SecondsToTimeStringMinSeconds(secondsLeft);
}

void QuoteUpgradeMenuHeader::Update() {
    ProfileManager* profile = GlobalController::ProfileManager();
    if (!profile) return;
    // Asked before the label is looked up, so a due redraw still happens when no timer text is
    // set.
    const float secondsLeft = UpgradeQuoteController::SecondsUntilRefresh(*profile);
    if (auto* timer = m_refreshTimerText.Get()) timer->text = CountdownText(secondsLeft);
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    if (auto* value = m_factoryValueText.Get(); value && wallet)
        value->text = Orlu::Utils::TranslationOrKey(kFactoryValueKey) + " " +
                      wallet->ConvertCurrencyToStringShortID(profile->GetFactoryNetworth()) + " ";
}

}  // namespace Caramora
