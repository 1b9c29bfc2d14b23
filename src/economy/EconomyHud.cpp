#include "src/economy/EconomyHud.h"

#include "src/core/GlobalController.h"
#include "src/economy/CurrencyManager.h"
#include "src/interaction/TapController.h"

namespace Caramora {

void EconomyHud::Update() {
    if (eng::ui::Image* bar = m_sugarBar.Get()) bar->fillAmount = 1.0f - TapController::GetTapRatio();
    eng::ui::Text* rate = m_earnRateText.Get();
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    if (rate && wallet)
        rate->text =
            "<sprite=1> " + wallet->ConvertCurrencyRateToString(TapController::GetCurrentCashRatePerSecond());
}

}  // namespace Caramora
