#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace Caramora::Server {

namespace {

constexpr int64_t kSweepEveryMs = 60'000;  // forget full buckets once a minute so the map stays small

}  // namespace

RateLimiter::RateLimiter(const Clock& clock, int64_t perMinute, int64_t burst)
    : m_clock(clock),
      m_perMs(static_cast<double>(perMinute) / 60'000.0),
      m_burst(static_cast<double>(std::max<int64_t>(burst, 1))) {}

int64_t RateLimiter::Take(const std::string& caller) {
    if (m_perMs <= 0) return 0;
    const int64_t now = m_clock.NowMs();
    std::lock_guard lock(m_mutex);
    ForgetIdle(now);
    auto [it, created] = m_buckets.try_emplace(caller, Bucket{m_burst, now});
    Bucket& bucket = it->second;
    if (!created) {
        const auto elapsed = static_cast<double>(std::max<int64_t>(0, now - bucket.refilledMs));
        bucket.tokens = std::min(m_burst, bucket.tokens + elapsed * m_perMs);
        bucket.refilledMs = now;
    }
    if (bucket.tokens < 1.0) {
        const double seconds = (1.0 - bucket.tokens) / m_perMs / 1000.0;
        return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(seconds - 1e-9)));  // 60.000…01 is 60
    }
    bucket.tokens -= 1.0;
    return 0;
}

void RateLimiter::ForgetIdle(int64_t nowMs) {
    if (nowMs - m_lastSweepMs < kSweepEveryMs) return;
    m_lastSweepMs = nowMs;
    for (auto it = m_buckets.begin(); it != m_buckets.end();) {
        const auto elapsed = static_cast<double>(nowMs - it->second.refilledMs);
        if (it->second.tokens + elapsed * m_perMs >= m_burst)
            it = m_buckets.erase(it);
        else
            ++it;
    }
}

}  // namespace Caramora::Server
