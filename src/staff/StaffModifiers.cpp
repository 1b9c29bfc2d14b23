/*
 * Reads modifier totals and single increments from the staff manager at the moment of each call,
 * with nothing cached.
 */
#include "src/staff/StaffModifiers.h"

#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "src/core/GlobalController.h"
#include "src/staff/StaffManager.h"

namespace Caramora {

float StaffModifiers::Of(IncrementType type) {
    const StaffManager* staff = GlobalController::StaffManager();
    return staff ? staff->CalculateModifier(type) : 0.0f;
}

float StaffModifiers::Bounded(IncrementType type, const char* name) {
    const float m = Of(type);
    // The sign does not matter: 0.5 and -0.5 pass through, while 1 and -1 both become 0.
    if (std::fabs(m) <= kLimit) return m;
    eng::Log::Error(std::string(name) + " should not be at 100%");
    return 0;
}

int StaffModifiers::Increment(const char* uid) {
    const StaffManager* staff = GlobalController::StaffManager();
    return staff ? staff->GetIncrement(uid) : 0;
}

}  // namespace Caramora
