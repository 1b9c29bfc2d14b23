#pragma once
// The staff settings' total effect of one kind, as the world reads it: 0 while the staff manager is
// absent, and 0 (with an error) for a total at or beyond 100 %, which would zero or double a timer.

#include "src/data/StaffManagementData.h"

namespace Caramora {

class StaffModifiers {
public:
    using IncrementType = StaffManagementData::IncrementType;
    // Totals this close to ±1 are refused.
    static constexpr float kLimit = 0.9999f;

    static float Of(IncrementType type);
    // Of(type), or 0 with "<name> should not be at 100%" logged when |total| > kLimit.
    static float Bounded(IncrementType type, const char* name);
    // The increment chosen on one slider ("UID_ADDITIONAL_STAFF"); 0 without a staff manager.
    static int Increment(const char* uid);
};

}  // namespace Caramora
