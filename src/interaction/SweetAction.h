#pragma once
// The tap on a golden sweet riding the belt: only golden sweets take taps, and only while the camera
// shows the inside of the factory.

#include "engine/platform/SessionValue.h"
#include "src/interaction/InteractAction.h"

namespace Caramora {

class IGoldenSweet;

class SweetAction : public InteractAction {
public:
    static inline eng::SessionValue<bool> s_enableInteractions{true};

    // The sweet on the same object.
    IGoldenSweet* m_sb = nullptr;

    void OnInteract() override;
    bool InteractionsEnabled() const override { return s_enableInteractions.Get(); }
};

}  // namespace Caramora
