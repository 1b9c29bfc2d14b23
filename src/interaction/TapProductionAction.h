#pragma once
// One press of the production control: a tap that drains the sugar storage and drives the factory
// harder in the next frame (or, with the storage used up, the empty-tap sound).

#include "src/core/PlayerAction.h"

namespace Caramora {

class TapProductionAction : public PlayerAction {
public:
    ActionCheck Check() const override;
    void Apply() override;
};

}  // namespace Caramora
