#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>

#include "server/Database.h"

namespace Caramora::Server {

RateLimiter::RateLimiter(const Clock& clock, int64_t perMinute, int64_t burst, Database* shared)
    : m_clock(clock),
      m_perMs(static_cast<double>(perMinute) / 60'000.0),
      m_burst(static_cast<double>(std::max<int64_t>(burst, 1))),
      m_shared(shared) {}

int64_t RateLimiter::Take(const std::string& caller) {
    if (m_perMs <= 0) return 0;
    const int64_t now = m_clock.NowMs();
    if (m_shared) return TakeShared(caller, now);
    std::lock_guard lock(m_mutex);
    auto [it, created] = m_buckets.try_emplace(caller, Bucket{m_burst, now});
    Bucket& bucket = it->second;
    if (!created) {
        const auto elapsed = static_cast<double>(std::max<int64_t>(0, now - bucket.refilledMs));
        bucket.tokens = std::min(m_burst, bucket.tokens + elapsed * m_perMs);
        bucket.refilledMs = now;
    }
    if (bucket.tokens < 1.0) return SecondsUntilOne(bucket.tokens);
    bucket.tokens -= 1.0;
    return 0;
}

int64_t RateLimiter::SecondsUntilOne(double tokens) const {
    const double seconds = (1.0 - tokens) / m_perMs / 1000.0;
    return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(seconds - 1e-6)));  // 60.000…01 is 60
}

int64_t RateLimiter::TakeShared(const std::string& caller, int64_t nowMs) {
    // One statement, atomic on its row: servers taking from the same bucket at once both count. The rate is
    // bound in millionths of a token a millisecond, so the statement takes integers only.
    const auto perMsMilli = static_cast<int64_t>(std::llround(m_perMs * 1'000'000.0));
    const auto burst = static_cast<int64_t>(m_burst);
    return m_shared->Direct([&](SqlConnection& db) {
        SqlStatement& bucket = db.Query(
            "INSERT INTO rate_buckets(caller, tokens, refilled_ms, allowed) VALUES(?1, ?3 - 1, ?2, 1)"
            " ON CONFLICT(caller) DO UPDATE SET"
            " allowed = CASE WHEN LEAST(?3, rate_buckets.tokens + GREATEST(0, ?2 - rate_buckets.refilled_ms)"
            " * ?4 / 1000000.0) >= 1 THEN 1 ELSE 0 END,"
            " tokens = LEAST(?3, rate_buckets.tokens + GREATEST(0, ?2 - rate_buckets.refilled_ms) * ?4 / "
            "1000000.0)"
            " - CASE WHEN LEAST(?3, rate_buckets.tokens + GREATEST(0, ?2 - rate_buckets.refilled_ms)"
            " * ?4 / 1000000.0) >= 1 THEN 1 ELSE 0 END,"
            " refilled_ms = GREATEST(rate_buckets.refilled_ms, ?2)"
            " RETURNING allowed, CAST(tokens * 1000000 AS BIGINT)",
            caller, nowMs, burst, perMsMilli);
        const bool stepped = bucket.Step();
        const bool allowed = stepped && bucket.Int(0) != 0;
        const double tokens = stepped ? static_cast<double>(bucket.Int(1)) / 1'000'000.0 : 0.0;
        bucket.Reset();
        return allowed ? int64_t{0} : SecondsUntilOne(tokens);
    });
}

int64_t RateLimiter::RefillMs() const {
    return static_cast<int64_t>(std::ceil(m_burst / m_perMs));
}

void RateLimiter::ForgetIdle() {
    if (m_perMs <= 0) return;
    const int64_t now = m_clock.NowMs();
    if (m_shared) {
        m_shared->Direct([&](SqlConnection& db) {
            db.Run("DELETE FROM rate_buckets WHERE refilled_ms < ?1", now - RefillMs());
        });
        return;
    }
    std::lock_guard lock(m_mutex);
    for (auto it = m_buckets.begin(); it != m_buckets.end();) {
        const auto elapsed = static_cast<double>(now - it->second.refilledMs);
        if (it->second.tokens + elapsed * m_perMs >= m_burst)
            it = m_buckets.erase(it);
        else
            ++it;
    }
}

}  // namespace Caramora::Server
