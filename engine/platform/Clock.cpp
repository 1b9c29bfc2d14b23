/*
 * Supplies time from the machine or from a hand-driven clock. Both derive local time from UTC plus
 * an offset in minutes, and both move their tick count along with UTC when time is shifted.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace eng {
namespace {

DateTime MachineUtc() {
    using namespace std::chrono;
    // Ten ticks to the microsecond, counted on from the Unix epoch.
    const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return {DateTime::kUnixEpochTicks + us * 10, DateTimeKind::Utc};
}

// Asks for the offset at the given instant, so a shifted clock gets the daylight saving rule of
// its own date. tm_gmtoff is in seconds: 3600 gives 60.
int MachineLocalOffsetMinutes(const DateTime& utc) {
    const std::time_t t = static_cast<std::time_t>(utc.ToUnixSeconds());
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

DateTime ToLocal(const DateTime& utc, int offsetMinutes) {
    return {utc.Ticks() + static_cast<std::int64_t>(offsetMinutes) * 60 * DateTime::kTicksPerSecond,
            DateTimeKind::Local};
}

}  // namespace

DateTime SystemClock::UtcNow() const {
    return MachineUtc().AddSeconds(m_offsetSeconds);
}

DateTime SystemClock::LocalNow() const {
    const DateTime utc = UtcNow();
    return ToLocal(utc, MachineLocalOffsetMinutes(utc));
}

// The steady clock ignores corrections to the machine's time; adding the offset lets a jump show
// in tick differences too.
std::int64_t SystemClock::TickCountMs() const {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return ms + static_cast<std::int64_t>(m_offsetSeconds * 1000);
}

ManualClock ManualClock::StartingNow(double offsetSeconds) {
    const DateTime start = MachineUtc().AddSeconds(offsetSeconds);
    return ManualClock(start, MachineLocalOffsetMinutes(start));
}

DateTime ManualClock::LocalNow() const {
    return ToLocal(m_utc, m_localOffsetMinutes);
}

// Carries the fraction of a millisecond over: two steps of 0.0166 s add 16 ticks, then 17, leaving
// about 0.2. Without it, short frames would lose time steadily.
void ManualClock::Advance(double seconds) {
    m_utc = m_utc.AddSeconds(seconds);
    m_tickRemainder += seconds * 1000.0;
    const double whole = std::floor(m_tickRemainder);
    m_ticks += static_cast<std::int64_t>(whole);
    m_tickRemainder -= whole;
}

}  // namespace eng
