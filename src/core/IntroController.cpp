/*
 * Each frame Update turns the elapsed share of m_maxTime into a rig height and an interface alpha,
 * until m_cameraReady ends the work. Awake looks up the rig first; without a rig or canvas group
 * that half is skipped and the timer still runs.
 */
#include "src/core/IntroController.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "src/core/GlobalController.h"

namespace Caramora {

void IntroController::Awake() {
    GlobalController::Register(*this);
    m_cameraRig = eng::Runtime::Get().Find("CameraManager");
    if (eng::Object* rig = m_cameraRig.Get())
        rig->transform().SetPosition(m_cameraFocusPoint + eng::Vec3{0, kStartHeight, 0});
    SetInterfaceAlpha(0);
}

void IntroController::Update() {
    if (m_cameraReady) return;
    // At 1.5 of 3 seconds t is 0.5, so the height is 50 - 50 * 0.25 = 37.5.
    const float t = m_timer / m_maxTime;
    if (eng::Object* rig = m_cameraRig.Get()) {
        // Height eases in: a linear blend from 50 to 0 driven by t squared.
        const float height = kStartHeight + (0.0f - kStartHeight) * t * t;
        rig->transform().SetPosition({m_cameraFocusPoint.x, height, m_cameraFocusPoint.z});
    }
    SetInterfaceAlpha(t);
    if (m_timer >= m_maxTime) {
        // The last frame can overshoot t = 1, so alpha and position are set exactly here.
        SetInterfaceAlpha(1);
        SnapToFactoryFocusPoint();
        m_cameraReady = true;
    } else {
        m_timer += eng::Time::deltaTime();
    }
}

void IntroController::SnapToFactoryFocusPoint() {
    if (eng::Object* rig = m_cameraRig.Get()) rig->transform().SetPosition(m_cameraFocusPoint);
}

void IntroController::SetInterfaceAlpha(float alpha) {
    if (auto* group = m_uiCanvasGroup.Get()) group->alpha = alpha;
}

}  // namespace Caramora
