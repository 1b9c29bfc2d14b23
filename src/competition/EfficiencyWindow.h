#pragma once
// The efficiency window: one earning-score sample per second of play and of time away, kept as runs
// of equal scores in the player state, with their mean kept as it changes. Adding a second or a
// whole time away costs one step, and expiry only touches the runs that leave.

#include <cstdint>
#include <deque>

#include "engine/platform/DateTime.h"
#include "src/persistence/ProfileRecords.h"

namespace Caramora {

class EfficiencyWindow {
public:
    // Works on `runs` in place (the saved window); its mean starts from what they hold.
    explicit EfficiencyWindow(std::deque<PastEarningScores>& runs);

    // One sample of play at `when`. A sample that comes within a second of its run's next slot takes
    // that slot, so the frame loop's jitter does not break a run (stamps stay within a second).
    void Add(const eng::DateTime& when, double score);
    // `seconds` samples of `score`, all stamped `when` (time away).
    void AddAway(const eng::DateTime& when, double score, std::int64_t seconds);
    // Drops every sample taken more than `hours` hours before `now`, oldest first.
    void Expire(const eng::DateTime& now, int hours);
    // Re-reads the runs after they were replaced (a load).
    void Reset();

    std::int64_t Count() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    // The mean of every sample; 0 when there is none.
    double Mean() const;

private:
    void Accumulate(double value);
    void Remove(PastEarningScores& run, std::int64_t samples);
    static std::int64_t Seconds(const eng::DateTime& when);

    std::deque<PastEarningScores>& m_runs;
    std::int64_t m_count = 0;
    // The sum with its compensation (Neumaier), so adding and removing for days keeps the mean exact
    // to rounding.
    double m_sum = 0;
    double m_compensation = 0;
};

}  // namespace Caramora
