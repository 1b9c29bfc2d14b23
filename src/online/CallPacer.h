#pragma once
// Keeps the game's backend calls back while the backend has asked for a pause ("too many requests"),
// for as long as it asked.

#include <cstdint>

namespace Caramora {

class CallPacer {
public:
    // The backend asked for no call during the next `seconds`.
    void Hold(double seconds, std::int64_t nowMs);
    // Seconds left before calls may go again; 0 when they may.
    double HeldFor(std::int64_t nowMs) const;

private:
    std::int64_t m_heldUntilMs = INT64_MIN;
};

}  // namespace Caramora
