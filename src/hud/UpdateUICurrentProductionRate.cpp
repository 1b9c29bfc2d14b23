/*
 * Rewrites the label each frame as a sprite tag followed by TapController's current cash rate,
 * formatted by the currency manager; without a label or manager the frame is skipped.
 */
#include "src/hud/UpdateUICurrentProductionRate.h"

#include "src/core/GlobalController.h"
#include "src/economy/CurrencyManager.h"
#include "src/interaction/TapController.h"

namespace Caramora {

void UpdateUICurrentProductionRate::Update() {
    eng::ui::Text* rate = m_UICurrentProductionRateTotal.Get();
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    if (rate && wallet)
        rate->text =
            "<sprite=1> " + wallet->ConvertCurrencyRateToString(TapController::GetCurrentCashRatePerSecond());
}

}  // namespace Caramora
