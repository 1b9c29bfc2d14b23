#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace Caramora::Server {

// The server's one source of "now", so tests can move time across statistic resets instead of sleeping.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    virtual int64_t NowMs() const = 0;
};

// The machine's clock, shifted by a fixed offset (an operator's rehearsal of a reset or an expiry).
class SystemClock final : public Clock {
public:
    explicit SystemClock(int64_t offsetMs = 0) : m_offsetMs(offsetMs) {}
    int64_t NowMs() const override;

private:
    int64_t m_offsetMs;
};

// A clock that stands still until told to move; safe to move from a test while server threads read it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t startMs) : m_nowMs(startMs) {}
    int64_t NowMs() const override { return m_nowMs.load(); }
    void Set(int64_t ms) { m_nowMs.store(ms); }
    void Advance(std::chrono::milliseconds by) { m_nowMs.fetch_add(by.count()); }

private:
    std::atomic<int64_t> m_nowMs;
};

}  // namespace Caramora::Server
