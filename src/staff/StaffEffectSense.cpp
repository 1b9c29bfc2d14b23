#include "src/staff/StaffEffectSense.h"

namespace Caramora {

StaffEffectSense StaffEffectSense::Of(StaffManagementData::IncrementType type) {
    using IT = StaffManagementData::IncrementType;
    switch (type) {
        // The refill runs at (1 - m) of its rate.
        case IT::PRODUCTION_BOOST_COOLDOWN:
            return {false, true};
        // A higher modifier spaces the accidents further apart.
        case IT::ACCIDENT_RATE:
            return {false, false};
        // A longer cooldown between the workers' boosts.
        case IT::EMPLOYEE_TAP_COOLDOWN:
            return {true, false};
        default:
            return {true, true};
    }
}

}  // namespace Caramora
