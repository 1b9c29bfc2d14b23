#pragma once
// The tutorial's display sweet: a golden sweet shown on request, with a pointer, that the player
// taps to learn what golden sweets pay.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/platform/SessionValue.h"

namespace Caramora {

class SweetBehaviour;

class FtueGoldenSweet : public eng::Component {
public:
    static constexpr const char* kObjectName = "FTUE_GoldenSweet";
    static inline eng::SessionValue<bool> s_Collected{false};

    eng::Handle<SweetBehaviour> m_sweet;

    void ShowSweet();
};

}  // namespace Caramora
