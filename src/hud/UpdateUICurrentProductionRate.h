#pragma once
// The heads-up money rate: what the factory earns per second right now, in the rate notation.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Text.h"

namespace Caramora {

class UpdateUICurrentProductionRate : public eng::Component {
public:
    void Update() override;

    eng::Handle<eng::ui::Text> m_UICurrentProductionRateTotal;
};

}  // namespace Caramora
