/*
 * Reads the length and elapsed time of the double-production boost from the boosts manager each
 * frame while it is active, and turns them into a fill amount. The hiding test then works from
 * that fill.
 */
#include "src/boosts/BoostRadialTimer.h"

#include "engine/core/Object.h"
#include "src/boosts/BoostsManager.h"
#include "src/boosts/RadialTimerImages.h"
#include "src/core/GlobalController.h"

namespace Caramora {

void BoostRadialTimer::Start() {
    m_boostsManager = GlobalController::BoostsManager();
    RadialTimerImages::Show(m_background.Get(), m_radialFill.Get(), false);
}

void BoostRadialTimer::Update() {
    if (!m_boostsManager) m_boostsManager = GlobalController::BoostsManager();
    const BoostsManager* boosts = m_boostsManager.Get();
    eng::ui::Image* fill = m_radialFill.Get();
    if (!boosts || !fill) return;
    if (boosts->GetBoostDoubleProductionActive()) {
        RadialTimerImages::Show(m_background.Get(), fill, true);
        m_maxTimer = boosts->GetBoostProductionMaxTimer();
        m_currentTimer = boosts->GetBoostProductionCurrentTime();
        m_currentProgressTimer = m_maxTimer - m_currentTimer;
        // A boost of 300 seconds with 75 elapsed leaves 225, so the fill is 0.75. A length of zero
        // gives an empty fill instead of a division by zero, and the test below then hides the
        // timer.
        fill->fillAmount = m_maxTimer > 0 ? static_cast<float>(m_currentProgressTimer / m_maxTimer) : 0.0f;
    }
    if (fill->fillAmount <= kHideFill) RadialTimerImages::Show(m_background.Get(), fill, false);
}

}  // namespace Caramora
