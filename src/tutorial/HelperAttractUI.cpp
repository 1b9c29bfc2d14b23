#include "src/tutorial/HelperAttractUI.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace Caramora {
namespace {

// Goes from 0 up to `length` and back down again as `t` grows.
float PingPong(float t, float length) {
    if (length <= 0) return 0;
    const float cycle = std::fmod(t, 2 * length);
    return length - std::fabs(cycle - length);
}

}  // namespace

void HelperAttractUI::Start() {
    m_rect = gameObject().GetComponent<eng::ui::RectTransform>();
    if (m_rect) m_start = m_rect->anchoredPosition;
}

void HelperAttractUI::Update() {
    if (!m_rect) return;
    m_rect->anchoredPosition = {m_start.x, m_start.y + PingPong(eng::Time::time() * m_speed, m_distance)};
}

}  // namespace Caramora
