#pragma once
// Clock readings in Unix seconds and the time-span texts of timers.

#include <cstdint>
#include <string>

#include "engine/platform/DateTime.h"

namespace Orlu {

class TimeUtils {
public:
    // Whole seconds since 1970-01-01 UTC, the unit of every saved timestamp.
    static std::int32_t CurrentTimeInSeconds();
    static eng::DateTime ConvertFromUnixTimestamp(double timestamp);
    // "HH:MM:SS" with the hours of the day (whole days dropped).
    static std::string SecondsToTimeString(double time);
    // "MM:SS" (hours and days dropped).
    static std::string SecondsToTimeStringMinSeconds(double time);
};

}  // namespace Orlu
