#include "src/online/CallPacer.h"

#include <algorithm>
#include <cmath>

namespace Caramora {

void CallPacer::Hold(double seconds, std::int64_t nowMs) {
    m_heldUntilMs = std::max(m_heldUntilMs, nowMs + static_cast<std::int64_t>(std::llround(seconds * 1000)));
}

double CallPacer::HeldFor(std::int64_t nowMs) const {
    if (nowMs >= m_heldUntilMs) return 0;
    return static_cast<double>(m_heldUntilMs - nowMs) / 1000.0;
}

}  // namespace Caramora
