/*
 * Moves the press at constant speed between m_top and kStroke below it, clamping at each end
 * before it turns, so overshoot from long frames does not build up.
 */
#include "src/world/Stamper.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace Caramora {

void Stamper::Start() {
    transform().localPosition.y += kRaise;
    // Taken after the raise, so the strokes are measured from the raised height.
    m_top = transform().localPosition.y;
}

void Stamper::Update() {
    Advance(eng::Time::deltaTime());
}

void Stamper::Advance(float dt) {
    float& y = transform().localPosition.y;
    y += (m_down ? -kSpeed : kSpeed) * dt;
    if (m_down && y <= m_top - kStroke) {
        y = m_top - kStroke;
        m_down = false;
    } else if (!m_down && y >= m_top) {
        y = m_top;
        m_down = true;
    }
}

}  // namespace Caramora
