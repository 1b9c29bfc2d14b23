#include "src/interaction/ShakeAction.h"

#include <cmath>

#include "engine/core/Object.h"
#include "src/interaction/SceneryRandom.h"

namespace Caramora {

void ShakeAction::OnInteract() {
    BeepAction::OnInteract();
    if (Shaking()) return;
    m_originalPosition = transform().Position();
    m_originalRotation = transform().Rotation();
    m_tempShakeIntensity = m_shakeIntensity;
}

void ShakeAction::Update() {
    BeepAction::Update();
    if (!Shaking()) return;
    const float i = m_tempShakeIntensity;
    transform().SetPosition(m_originalPosition + m_random->InsideUnitSphere() * i);
    eng::Quat r = m_originalRotation;
    r.x += m_random->Range(-i, i) * m_shakeIntensity;
    r.y += m_random->Range(-i, i) * m_shakeIntensity;
    r.z += m_random->Range(-i, i) * m_shakeIntensity;
    r.w += m_random->Range(-i, i) * m_shakeIntensity;
    const float length = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    transform().SetRotation({r.x / length, r.y / length, r.z / length, r.w / length});
    m_tempShakeIntensity -= m_shakeDecay;
    if (m_tempShakeIntensity > 0) return;
    transform().SetPosition(m_originalPosition);
    transform().SetRotation(m_originalRotation);
}

}  // namespace Caramora
