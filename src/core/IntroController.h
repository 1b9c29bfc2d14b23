#pragma once
// Lowers the camera rig onto the factory over the first three seconds of play while the interface
// fades in.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/math/Vec3.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {
class Object;
}

namespace Caramora {

class IntroController : public eng::Component {
public:
    static constexpr float kStartHeight = 50.0f;

    bool IsCameraReady() const { return m_cameraReady; }
    void SnapToFactoryFocusPoint();

    void Awake() override;
    void Update() override;

    eng::Vec3 m_cameraFocusPoint{2, 0, 19};
    eng::Handle<eng::ui::CanvasGroup> m_uiCanvasGroup;
    float m_timer = 0;
    float m_maxTime = 3.0f;
    bool m_cameraReady = false;

private:
    void SetInterfaceAlpha(float alpha);
    eng::Handle<eng::Object> m_cameraRig;
};

}  // namespace Caramora
