#pragma once
// What one kind of staff effect means to the player, for the staff screen's words and colours: whether
// the quantity a row's label names rises with the modifier (accidents and the sugar refill fall as it
// rises) and whether more of that quantity is good.

#include "src/data/StaffManagementData.h"

namespace Caramora {

struct StaffEffectSense {
    bool followsModifier = true;
    bool moreIsGood = true;

    static StaffEffectSense Of(StaffManagementData::IncrementType type);
};

}  // namespace Caramora
