#pragma once
// On every vehicle the player hires: once loaded at the factory it takes its share of sweets out of
// the packaging room.

#include "engine/core/Component.h"

namespace Caramora {

class VehicleCrateBehaviour : public eng::Component {
public:
    int m_numOfSweetsToCollect = 10;

    void CollectCratesFromFactory();
};

}  // namespace Caramora
