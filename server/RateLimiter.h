#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/Clock.h"

namespace Caramora::Server {

class Database;

// A token bucket per caller (a player, or an address before login): `burst` requests at once, refilled at
// `perMinute` a minute. A rate of 0 turns the limit off. With a shared store the buckets live in it, so a
// caller spends one budget whichever server it reaches; otherwise in this process.
class RateLimiter {
public:
    RateLimiter(const Clock& clock, int64_t perMinute, int64_t burst, Database* shared = nullptr);

    // Takes one token for `caller`: 0 when it had one, otherwise the whole seconds (at least 1) until
    // it will have one again, for the refusal's Retry-After.
    int64_t Take(const std::string& caller);
    // Drops the buckets that are full again, so they take no room.
    void ForgetIdle();

private:
    struct Bucket {
        double tokens = 0;
        int64_t refilledMs = 0;
    };

    int64_t TakeShared(const std::string& caller, int64_t nowMs);
    // The whole seconds until a bucket holding `tokens` holds one.
    int64_t SecondsUntilOne(double tokens) const;
    // How long an empty bucket takes to fill.
    int64_t RefillMs() const;

    const Clock& m_clock;
    double m_perMs;
    double m_burst;
    Database* m_shared;
    std::mutex m_mutex;
    std::unordered_map<std::string, Bucket> m_buckets;
};

}  // namespace Caramora::Server
