/*
 * Polls the boosts manager each frame and copies the remaining share of the auto-tap boost into
 * the fill image. The fill doubles as the state that decides when both images are hidden.
 */
#include "src/boosts/AutoTapRadialTimer.h"

#include "engine/core/Object.h"
#include "src/boosts/BoostsManager.h"
#include "src/boosts/RadialTimerImages.h"
#include "src/core/GlobalController.h"

namespace Caramora {

void AutoTapRadialTimer::Start() {
    m_boostsManager = GlobalController::BoostsManager();
    RadialTimerImages::Show(m_background.Get(), m_radialFill.Get(), false);
}

void AutoTapRadialTimer::Update() {
    // The manager may not be registered when Start runs, so an empty handle is looked up again.
    if (!m_boostsManager) m_boostsManager = GlobalController::BoostsManager();
    const BoostsManager* boosts = m_boostsManager.Get();
    eng::ui::Image* fill = m_radialFill.Get();
    if (!boosts || !fill) return;
    const float remaining = static_cast<float>(boosts->GetAutoTapPercentageTimeRemaining());
    if (remaining > kShowRemaining) {
        RadialTimerImages::Show(m_background.Get(), fill, true);
        fill->fillAmount = remaining;
    }
    // A remaining share of 0.015 passes the test above, is written to the fill and is hidden here
    // in the same frame.
    if (fill->fillAmount <= kHideFill) RadialTimerImages::Show(m_background.Get(), fill, false);
}

}  // namespace Caramora
