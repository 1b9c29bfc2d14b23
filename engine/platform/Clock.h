#pragma once
// The one wall clock of the game: UTC, local time and a millisecond tick count. Everything that
// asks "what time is it" goes through the current clock, so tests and headless runs can jump ahead.

#include <cstdint>

#include "engine/platform/DateTime.h"

namespace eng {

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime UtcNow() const = 0;
    virtual DateTime LocalNow() const = 0;
    // Milliseconds since an arbitrary start; only differences mean anything.
    virtual std::int64_t TickCountMs() const = 0;
};

// The machine's clock, shifted by a fixed offset (time away for tests and demos).
class SystemClock : public Clock {
public:
    explicit SystemClock(double offsetSeconds = 0) : m_offsetSeconds(offsetSeconds) {}
    DateTime UtcNow() const override;
    DateTime LocalNow() const override;
    std::int64_t TickCountMs() const override;
    void AddOffset(double seconds) { m_offsetSeconds += seconds; }

private:
    double m_offsetSeconds;
};

// A clock that only moves when told to: tests, and headless runs that advance it with game time.
class ManualClock : public Clock {
public:
    explicit ManualClock(DateTime utcStart, int localOffsetMinutes = 0)
        : m_utc(utcStart.Ticks(), DateTimeKind::Utc), m_localOffsetMinutes(localOffsetMinutes) {}
    // Starts at the machine's current time plus an offset, with the machine's time zone.
    static ManualClock StartingNow(double offsetSeconds);

    DateTime UtcNow() const override { return m_utc; }
    DateTime LocalNow() const override;
    std::int64_t TickCountMs() const override { return m_ticks; }
    void Advance(double seconds);

private:
    DateTime m_utc;
    int m_localOffsetMinutes;
    std::int64_t m_ticks = 0;
    double m_tickRemainder = 0;
};

}  // namespace eng
