/*
 * Each frame the bar's fill becomes one minus the tap ratio: 0.25 gives 0.75.
 */
#include "src/economy/EconomyHud.h"

#include "src/interaction/TapController.h"

namespace Caramora {

void EconomyHud::Update() {
    if (eng::ui::Image* bar = m_sugarBar.Get()) bar->fillAmount = 1.0f - TapController::GetTapRatio();
}

}  // namespace Caramora
