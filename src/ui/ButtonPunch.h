#pragma once
// The squeeze a button gives when pressed: it shrinks a little and springs back in a fifth of a
// second, on top of whatever scale it has. One driver moves every squeezed button, so buttons at
// rest cost nothing; without a driver in the scene a press only clicks.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "engine/platform/SessionValue.h"

namespace Caramora {

class ButtonPunch : public eng::Component {
public:
    static constexpr float kSeconds = 0.18f;
    // The share of its size it loses at the deepest.
    static constexpr float kDepth = 0.08f;

    // Starts (or starts again) the squeeze of `object`.
    static void Start(eng::Object& object);
    // The size factor `seconds` into a squeeze: 1 at both ends.
    static float Factor(float seconds);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Motion {
        eng::Handle<eng::Object> object;
        float seconds = 0;
        float factor = 1;
    };
    std::vector<Motion> m_moving;
    static inline eng::SessionValue<eng::Handle<ButtonPunch>> s_driver;
};

}  // namespace Caramora
