#pragma once
// The heads-up timer of the auto-tap boost: a background and a fill showing the share of the boost
// still to run, hidden once it has run out.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Image.h"

namespace Caramora {

class BoostsManager;

class AutoTapRadialTimer : public eng::Component {
public:
    static constexpr float kShowRemaining = 0.01f;
    static constexpr float kHideFill = 0.02f;

    void Start() override;
    void Update() override;

    eng::Handle<eng::ui::Image> m_background;
    eng::Handle<eng::ui::Image> m_radialFill;

private:
    eng::Handle<BoostsManager> m_boostsManager;
};

}  // namespace Caramora
