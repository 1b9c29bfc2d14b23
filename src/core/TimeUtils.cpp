#include "src/core/TimeUtils.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Runtime.h"

namespace Orlu {
namespace {

struct SpanParts {
    long long hours, minutes, seconds;
};

// Components of a time span as a clock shows them: truncated towards zero, hours within the day.
SpanParts Split(double time) {
    const long long ticks =
        static_cast<long long>(time * static_cast<double>(eng::DateTime::kTicksPerSecond));
    const long long totalSeconds = ticks / eng::DateTime::kTicksPerSecond;
    return {totalSeconds / 3600 % 24, totalSeconds / 60 % 60, totalSeconds % 60};
}

// At least two digits, a minus sign in front of negative values.
std::string TwoDigits(long long v) {
    return fmt::format("{}{:02}", v < 0 ? "-" : "", std::llabs(v));
}

}  // namespace

std::int32_t TimeUtils::CurrentTimeInSeconds() {
    return static_cast<std::int32_t>(eng::Runtime::Get().GetClock().UtcNow().ToUnixSeconds());
}

eng::DateTime TimeUtils::ConvertFromUnixTimestamp(double timestamp) {
    return eng::DateTime::FromUnixSeconds(timestamp, eng::DateTimeKind::Utc);
}

std::string TimeUtils::SecondsToTimeString(double time) {
    const SpanParts p = Split(time);
    return TwoDigits(p.hours) + ":" + TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
}

std::string TimeUtils::SecondsToTimeStringMinSeconds(double time) {
    const SpanParts p = Split(time);
    return TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
}

}  // namespace Orlu
