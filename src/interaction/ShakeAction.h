#pragma once
// A prop that beeps and then shakes when tapped, the shake dying away frame by frame before the prop
// settles back where it stood.

#include "engine/math/Quat.h"
#include "src/interaction/BeepAction.h"

namespace Caramora {

class SceneryRandom;

class ShakeAction : public BeepAction {
public:
    explicit ShakeAction(SceneryRandom& random) : m_random(&random) {}

    float m_shakeIntensity = 0.3f;
    // Taken off the intensity every frame (not every second).
    float m_shakeDecay = 0.002f;

    void Update() override;
    void OnInteract() override;
    bool Shaking() const { return m_tempShakeIntensity > 0; }

private:
    SceneryRandom* m_random;
    float m_tempShakeIntensity = 0;
    eng::Vec3 m_originalPosition{};
    eng::Quat m_originalRotation{};
};

}  // namespace Caramora
