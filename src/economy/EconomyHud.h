#pragma once
// The heads-up sugar storage bar of the running factory (full when the storage is full), refreshed
// every frame from the tap controller's class-wide values.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Image.h"

namespace Caramora {

class EconomyHud : public eng::Component {
public:
    void Update() override;

    eng::Handle<eng::ui::Image> m_sugarBar;
};

}  // namespace Caramora
