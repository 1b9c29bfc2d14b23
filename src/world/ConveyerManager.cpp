/*
 * Each frame the tap power becomes a speed and a growing scroll offset, both kept in static
 * session values that belts and others read without a reference to this component.
 */
#include "src/world/ConveyerManager.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "src/interaction/TapController.h"
#include "src/world/ConveyerBelt.h"

namespace Caramora {

void ConveyerManager::SetPath(std::vector<eng::Vec3> points) {
    m_path = std::move(points);
    m_lengths.assign(m_path.size(), 0.0f);
    // Running totals: segments of length 3 and 2 give 0, 3, 5.
    for (std::size_t i = 1; i < m_path.size(); ++i)
        m_lengths[i] = m_lengths[i - 1] + (m_path[i] - m_path[i - 1]).Length();
}

void ConveyerManager::SetNewConveyerMaterial(const std::shared_ptr<eng::Material>& material) {
    if (!material) return;
    for (ConveyerBelt* belt : eng::Runtime::Get().FindObjectsOfType<ConveyerBelt>())
        if (belt->gameObject().GetScene() == gameObject().GetScene()) belt->SetMaterial(*material);
}

void ConveyerManager::Start() {
    SetNewConveyerMaterial(m_beltMaterial);
}

void ConveyerManager::Update() {
    // With the defaults, a ratio of 0.5 gives m = 1.5, hence a speed of 0.93 and an offset growing
    // by 3 per second.
    const float m = eng::Mathf::Lerp(1, m_maxSpeedMultiplier, TapController::GetFactoryVisualPowerRatio());
    s_rigidBodySpeed = m * m_speed * m_conveyerSpeedMult;
    // Summed frame by frame, so a change of speed does not make the texture jump.
    s_offset = s_offset.Get() + m * m_speed * eng::Time::deltaTime();
}

}  // namespace Caramora
