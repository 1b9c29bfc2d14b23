#pragma once
// One workstation as the workers see it: where it is and which way a worker faces there.

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace Caramora {

struct FactoryWaypointData {
    eng::Vec3 m_position{};
    eng::Quat m_rotation{};
    // Kept with the workstation; neither plays a part in choosing one.
    int m_waypointPriority = 0;
    bool m_waypointOccupied = true;
};

}  // namespace Caramora
