#pragma once
// The heads-up pieces of the running factory: the sugar storage bar (full when the storage is full)
// and the earn rate, refreshed every frame from the tap controller's class-wide values.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Caramora {

class EconomyHud : public eng::Component {
public:
    void Update() override;

    eng::Handle<eng::ui::Image> m_sugarBar;
    eng::Handle<eng::ui::Text> m_earnRateText;
};

}  // namespace Caramora
