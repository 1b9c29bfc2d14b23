#pragma once
// Paces the game's backend calls by real time rather than game time: a run that squeezes hours of
// play into seconds repeats its refreshes no faster than a player's device would, and a backend that
// answers "too many requests" is left alone for as long as it asks.

#include <cstdint>
#include <map>
#include <string>

namespace Caramora {

class CallPacer {
public:
    // True when `request` has not run within half its interval of real time (or never has); it then
    // counts as run at `nowMs`. Half, so frames and short stalls never make a refresh skip a beat
    // when the game runs at its own pace.
    bool Due(const std::string& request, double intervalSeconds, std::int64_t nowMs);

    // The backend asked for no call during the next `seconds`.
    void Hold(double seconds, std::int64_t nowMs);
    // Seconds of real time left before calls may go again; 0 when they may.
    double HeldFor(std::int64_t nowMs) const;

private:
    std::map<std::string, std::int64_t> m_lastRunMs;
    std::int64_t m_heldUntilMs = INT64_MIN;
};

}  // namespace Caramora
