/*
 * Converts between ticks, Unix seconds and calendar fields. The conversions meet at the Unix
 * epoch: the calendar formulas count days from 1970-01-01, and kUnixEpochTicks shifts that to the
 * stored count from year 1. The marking is carried along, but no conversion applies a time zone
 * offset.
 */
#include "engine/platform/DateTime.h"

#include <fmt/format.h>
#include <cmath>

namespace eng {
namespace {

constexpr std::int64_t kTicksPerDay = DateTime::kTicksPerSecond * 86400;

// Howard Hinnant's days-from-civil, counted from 1970-01-01.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last.
    // 1970-01-01 thus becomes day 306 of 1969, and the sum below comes to 719468 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Rounds down where C++ division rounds toward zero: FloorDiv(-1, 86400) is -1, not 0. Instants
// before 1970 need this to fall on the right day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    return {kUnixEpochTicks + static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond)), kind};
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind) {
    // Time fields are not range-checked; they simply add up, so hour 24 is midnight of the next
    // day.
    const std::int64_t days = DaysFromCivil(year, month, day);
    const std::int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    return {kUnixEpochTicks + secs * kTicksPerSecond, kind};
}

double DateTime::ToUnixSeconds() const {
    return static_cast<double>(m_ticks - kUnixEpochTicks) / kTicksPerSecond;
}

DateTime DateTime::AddSeconds(double seconds) const {
    return {m_ticks + static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond)), m_kind};
}

double DateTime::SecondsSince(const DateTime& other) const {
    return static_cast<double>(m_ticks - other.m_ticks) / kTicksPerSecond;
}

DateTime::Civil DateTime::ToCivil() const {
    // The inverse of DaysFromCivil: days are recounted from 0000-03-01, where a 400-year era of
    // 146097 days begins.
    std::int64_t z = FloorDiv(m_ticks - kUnixEpochTicks, kTicksPerDay) + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. Day 1460, the first leap day of an era,
    // gives 1459 / 365 = 3 and so stays in the fourth year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Months count from March as 0, so 9 is December and 10 becomes January, which belongs to the
    // next calendar year.
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400) + (m <= 2);
    return {y, m, d};
}

int DateTime::Year() const {
    return ToCivil().year;
}
int DateTime::Month() const {
    return ToCivil().month;
}
int DateTime::Day() const {
    return ToCivil().day;
}

static std::int64_t SecondOfDay(std::int64_t ticks) {
    const std::int64_t t = ticks - DateTime::kUnixEpochTicks;
    // One second before the epoch falls on day -1, leaving 86399, which reads as 23:59:59.
    return (t - FloorDiv(t, kTicksPerDay) * kTicksPerDay) / DateTime::kTicksPerSecond;
}

int DateTime::Hour() const {
    return static_cast<int>(SecondOfDay(m_ticks) / 3600);
}
int DateTime::Minute() const {
    return static_cast<int>(SecondOfDay(m_ticks) / 60 % 60);
}
int DateTime::Second() const {
    return static_cast<int>(SecondOfDay(m_ticks) % 60);
}

std::string DateTime::ToIsoString() const {
    // Fractions of a second are dropped, and Local and Unspecified both print without a suffix.
    const Civil c = ToCivil();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}", c.year, c.month, c.day, Hour(), Minute(),
                       Second(), m_kind == DateTimeKind::Utc ? "Z" : "");
}

}  // namespace eng
