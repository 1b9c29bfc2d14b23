#include "src/hud/CountUp.h"

#include <algorithm>

namespace Caramora {

double CountUp::Follow(double target, double ratePerSecond, double dt) {
    if (!m_started) {  // the first amount is where the counter starts, not a gain
        m_started = true;
        m_shown = target;
        return 0;
    }
    if (m_counting) {
        m_seconds += dt;
        const double t = std::clamp(m_seconds / kSeconds, 0.0, 1.0);
        const double eased = t * t * (3 - 2 * t);
        m_shown = m_from + (target - m_from) * eased;
        // Spending during the count shows at once.
        if (t >= 1 || target < m_shown) {
            m_counting = false;
            m_shown = target;
        }
        return 0;
    }
    const double gain = target - m_shown;
    if (gain > std::max(1.0, ratePerSecond * kBigGainSeconds)) {
        m_counting = true;
        m_from = m_shown;
        m_seconds = 0;
        return gain;
    }
    m_shown = target;
    return 0;
}

}  // namespace Caramora
