#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/Clock.h"

namespace Caramora::Server {

// A token bucket per caller (a player, or an address before login): `burst` requests at once, refilled at
// `perMinute` a minute. A rate of 0 turns the limit off.
class RateLimiter {
public:
    RateLimiter(const Clock& clock, int64_t perMinute, int64_t burst);

    // Takes one token for `caller`: 0 when it had one, otherwise the whole seconds (at least 1) until
    // it will have one again, for the refusal's Retry-After.
    int64_t Take(const std::string& caller);

private:
    struct Bucket {
        double tokens = 0;
        int64_t refilledMs = 0;
    };

    void ForgetIdle(int64_t nowMs);

    const Clock& m_clock;
    double m_perMs;
    double m_burst;
    std::mutex m_mutex;
    std::unordered_map<std::string, Bucket> m_buckets;
    int64_t m_lastSweepMs = 0;
};

}  // namespace Caramora::Server
