#pragma once
// The heads-up timer of the double-production boost: a background and a fill that empties as the
// boost runs out, hidden while no boost runs.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Image.h"

namespace Caramora {

class BoostsManager;

class BoostRadialTimer : public eng::Component {
public:
    // At or below this fill the timer hides.
    static constexpr float kHideFill = 0.02f;

    void Start() override;
    void Update() override;

    eng::Handle<eng::ui::Image> m_background;
    eng::Handle<eng::ui::Image> m_radialFill;
    double m_currentTimer = 0;
    double m_maxTimer = 0;
    double m_currentProgressTimer = 0;

private:
    eng::Handle<BoostsManager> m_boostsManager;
};

}  // namespace Caramora
