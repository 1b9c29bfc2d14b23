#pragma once
// The registry's advertising manager. Rewarded adverts are not served; the manager is the place a
// provider would plug into, and has no behaviour of its own.

#include "engine/core/Component.h"
#include "src/core/GlobalController.h"

namespace Caramora {

class AdsManager : public eng::Component {
public:
    void Awake() override { GlobalController::Register(*this); }
};

}  // namespace Caramora
