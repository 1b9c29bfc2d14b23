/*
 * Keeps the count and sum behind a sliding-window mean while editing the caller's run list in
 * place. New samples join or follow the run at the back, expiry takes them from the front, and
 * each change to a run is matched by the same change to m_count and the sum. Mean reads only those
 * totals, so whoever replaces the runs has to call Reset.
 */
#include "src/competition/EfficiencyWindow.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace Caramora {
namespace {

constexpr std::int64_t kSecondsPerHour = 3600;

eng::DateTime AtSecond(std::int64_t seconds) {
    return eng::DateTime(eng::DateTime::kUnixEpochTicks + seconds * eng::DateTime::kTicksPerSecond,
                         eng::DateTimeKind::Utc);
}

}  // namespace

EfficiencyWindow::EfficiencyWindow(std::deque<PastEarningScores>& runs) : m_runs(runs) {
    Reset();
}

void EfficiencyWindow::Reset() {
    m_count = 0;
    m_sum = 0;
    m_compensation = 0;
    for (const PastEarningScores& run : m_runs) {
        m_count += run.Count;
        Accumulate(run.EarningScore * run.Count);
    }
}

// One tick before 1970 gives -((1 + kTicksPerSecond - 1) / kTicksPerSecond) = -1, where plain
// division would give 0.
std::int64_t EfficiencyWindow::Seconds(const eng::DateTime& when) {
    const std::int64_t ticks = when.Ticks() - eng::DateTime::kUnixEpochTicks;
    // Whole seconds, rounded down also before 1970.
    return ticks >= 0 ? ticks / eng::DateTime::kTicksPerSecond
                      : -((-ticks + eng::DateTime::kTicksPerSecond - 1) / eng::DateTime::kTicksPerSecond);
}

void EfficiencyWindow::Accumulate(double value) {
    const double sum = m_sum + value;
    // Recovers the low bits the addition lost, starting from the larger operand. With m_sum 1e16
    // and value 1 the sum stays 1e16, and (m_sum - sum) + value puts the lost 1 into
    // m_compensation.
    m_compensation += std::fabs(m_sum) >= std::fabs(value) ? (m_sum - sum) + value : (value - sum) + m_sum;
    m_sum = sum;
}

double EfficiencyWindow::Mean() const {
    return m_count == 0 ? 0 : (m_sum + m_compensation) / static_cast<double>(m_count);
}

void EfficiencyWindow::Add(const eng::DateTime& when, double score) {
    const std::int64_t second = Seconds(when);
    if (!m_runs.empty()) {
        PastEarningScores& last = m_runs.back();
        const std::int64_t first = Seconds(last.DateTime);
        // A single sample has no spacing yet, so even a one-second away run can grow; a longer one
        // cannot, since its samples share one stamp.
        const bool joinable = last.EarningScore == score && (last.Step == 1 || last.Count == 1);
        const std::int64_t next = first + last.Count;
        // A run from second 100 with Count 3 has its next slot at 103, so a sample at 102, 103 or
        // 104 joins it.
        if (joinable && last.Count < INT32_MAX && std::llabs(second - next) <= 1) {
            last.Step = 1;
            ++last.Count;
            ++m_count;
            Accumulate(score);
            return;
        }
    }
    m_runs.push_back({AtSecond(second), score, 1, 1});
    ++m_count;
    Accumulate(score);
}

void EfficiencyWindow::AddAway(const eng::DateTime& when, double score, std::int64_t seconds) {
    while (seconds > 0) {
        const auto part = static_cast<std::int32_t>(std::min<std::int64_t>(seconds, INT32_MAX));
        m_runs.push_back({AtSecond(Seconds(when)), score, part, 0});
        m_count += part;
        Accumulate(score * part);
        seconds -= part;
    }
}

void EfficiencyWindow::Remove(PastEarningScores& run, std::int64_t samples) {
    m_count -= samples;
    Accumulate(-run.EarningScore * static_cast<double>(samples));
    run.Count -= static_cast<std::int32_t>(samples);
    run.DateTime = AtSecond(Seconds(run.DateTime) + samples * run.Step);
}

void EfficiencyWindow::Expire(const eng::DateTime& now, int hours) {
    // A sample at second t leaves when now - t > hours, i.e. when t < cutoff.
    const double cutoff = now.ToUnixSeconds() - static_cast<double>(hours) * kSecondsPerHour;
    while (!m_runs.empty()) {
        PastEarningScores& run = m_runs.front();
        const std::int64_t first = Seconds(run.DateTime);
        if (static_cast<double>(first) >= cutoff) break;
        std::int64_t leaving = run.Count;
        if (run.Step > 0) {
            // Samples first, first + step, ...; those before the cutoff leave.
            const auto before = static_cast<std::int64_t>(std::ceil((cutoff - first) / run.Step));
            // With first 100, Count 10 and cutoff 103.5, ceil(3.5) = 4 samples leave and the run
            // goes on from 104 with 6. Step 0 skips this, as its samples expire together.
            leaving = std::min<std::int64_t>(run.Count, before);
        }
        if (leaving < run.Count) {
            Remove(run, leaving);
            break;
        }
        Remove(run, leaving);
        m_runs.pop_front();
    }
    // Starts again from exact zeros, so rounding left over from the subtractions does not carry
    // into the next samples.
    if (m_runs.empty()) Reset();
}

}  // namespace Caramora
