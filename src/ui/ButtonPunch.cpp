/*
 * Scales pressed objects down and back along half a sine wave. Start queues an object with the
 * driver set in Awake, and Update advances each one by unscaled time until it is done or gone.
 */
#include "src/ui/ButtonPunch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Runtime.h"

namespace Caramora {

float ButtonPunch::Factor(float seconds) {
    if (seconds <= 0 || seconds >= kSeconds) return 1;
    return 1 - kDepth * std::sin(std::numbers::pi_v<float> * seconds / kSeconds);
}

void ButtonPunch::Start(eng::Object& object) {
    ButtonPunch* driver = s_driver.Get().Get();
    if (!driver) return;
    for (Motion& m : driver->m_moving)
        if (m.object.Get() == &object) {
            // The factor stays, since it is still part of the object's scale and Update has to
            // divide it out.
            m.seconds = 0;
            return;
        }
    driver->m_moving.push_back({eng::Handle<eng::Object>(&object), 0, 1});
}

void ButtonPunch::Awake() {
    s_driver = eng::Handle<ButtonPunch>(this);
}

void ButtonPunch::Update() {
    const float dt = static_cast<float>(eng::Runtime::Get().UnscaledDeltaTime());
    std::erase_if(m_moving, [dt](Motion& m) {
        eng::Object* object = m.object.Get();
        if (!object) return true;
        m.seconds += dt;
        // At 0.09 s the factor is 1 - 0.08 = 0.92; the last step returns 1, which restores the
        // full size.
        const float next = Factor(m.seconds);
        // Whatever scale the game gave it stays: only this squeeze's share changes.
        object->transform().localScale = object->transform().localScale * (next / m.factor);
        m.factor = next;
        return m.seconds >= kSeconds;
    });
}

void ButtonPunch::OnDestroy() {
    if (s_driver.Get().Get() == this) s_driver = eng::Handle<ButtonPunch>();
}

}  // namespace Caramora
