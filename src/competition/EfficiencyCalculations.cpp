/*
 * Computes the efficiency score and keeps the sample window behind its earning part. After
 * LoadProfileData has prepared the window, RecordCurrentEfficiencyRankAtCurrentTime drives it:
 * each call drops old samples, refreshes the mean and adds the newest score.
 * GetCurrentEfficiencyValue adds that stored mean to a transport penalty worked out on the spot
 * and to the tap and quote points held in the player state. The state, clock and preferences are
 * held by reference, so they must outlive the calculator.
 */
#include "src/competition/EfficiencyCalculations.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/platform/Log.h"
#include "src/competition/TitleDataNumbers.h"
#include "src/data/DataManager.h"

namespace Caramora {
namespace {

constexpr double kPercent = 100;
constexpr double kTransportPenalty = -2;
// Contracts below this index (levels 1 and 2) sample a flat score while the player learns the game.
constexpr int kBeginnerContractLevel = 2;

}  // namespace

EfficiencyTuning EfficiencyTuning::FromGameVars(const DataManager& data) {
    EfficiencyTuning tuning;
    // The two integer settings lose any fraction in the cast: 24.9 hours would become 24.
    tuning.earningScoreMultiplier = data.GetGameVar("UID_EFFICIENCY_EARNING_SCORE_MULTIPLIER");
    tuning.defaultScore = static_cast<int>(data.GetGameVar("UID_EFFICIENCY_DEFAULT_SCORE"));
    tuning.tapMax = data.GetGameVar("UID_EFFICIENCY_TAP_MAX");
    tuning.maxHourIntervals = static_cast<int>(data.GetGameVar("UID_EFFICIENCY_MAX_HOUR_INTERVALS"));
    return tuning;
}

EfficiencyCalculations::EfficiencyCalculations(PlayerState& state, EfficiencyTuning tuning, Inputs inputs,
                                               const eng::Clock& clock, eng::PreferenceStore& preferences)
    : m_state(state),
      m_tuning(tuning),
      m_inputs(std::move(inputs)),
      m_clock(clock),
      m_preferences(preferences),
      m_window(state.pastEarningScores),
      m_hours(tuning.maxHourIntervals) {}

double EfficiencyCalculations::GetCurrentEfficiencyValue() const {
    const double fixed = (CalculateTransportScore() + m_tuning.defaultScore) + m_state.efficiencyQuoteScore;
    return m_state.efficiencyTapValue + (m_AverageEarningScore + fixed);
}

void EfficiencyCalculations::IncrementTapValue(double amount) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. With a maximum of 5, an amount of 8 adds 5 and an amount of -3 adds 0.
    m_state.efficiencyTapValue +=
        std::clamp(static_cast<float>(amount), 0.0f, std::max(m_tuning.tapMax, 0.0f));
}

bool EfficiencyCalculations::HasEnteredNewCompetition() {
    if (!m_state.efficiencyResetTime) return false;
    std::optional<eng::DateTime> current = m_inputs.nextReset ? m_inputs.nextReset() : std::nullopt;
    // Without a usable answer from the board the present time stands in, so a cached reset moment
    // more than a second ago counts as passed.
    if (!current || *current == eng::DateTime()) current = m_clock.UtcNow();
    // The margin absorbs the truncation of reset moments to whole seconds.
    if (current->SecondsSince(*m_state.efficiencyResetTime) <= 1) return false;
    m_state.efficiencyResetTime = *current;
    return true;
}

std::optional<int> EfficiencyCalculations::TitleWindowHours() const {
    const std::string text = m_inputs.titleData ? m_inputs.titleData(kMaxHourIntervalsTitleKey) : "";
    if (text.empty()) return std::nullopt;
    const std::optional<std::int64_t> hours = TitleDataNumbers::ParseWhole(text);
    // The range is checked before the narrowing cast below. A bad value is logged and then treated
    // like a missing one.
    if (!hours || *hours < INT32_MIN || *hours > INT32_MAX) {
        eng::Log::Error("EFFICIENCY_MAX_HOUR_INTERVALS is not a whole number : " + text);
        return std::nullopt;
    }
    return static_cast<int>(*hours);
}

int EfficiencyCalculations::GetNumOfHourAveragesToUse() {
    const int stored = m_preferences.GetInt(kCachedHourIntervalsPreference, 0);
    const std::optional<int> title = TitleWindowHours();
    if (!title) {
        // A stored 0 is what the preference lookup gives by default, so it means that no length
        // has been cached.
        if (stored != 0) return m_hours = stored;
        eng::Log::Info(
            "EFFICIENCY_MAX_HOUR_INTERVALS not found on Playfab Title data (or it's not returned), saving "
            "game var "
            "value");
        return m_hours = m_tuning.maxHourIntervals;
    }
    if (*title != stored) {
        eng::Log::Info("Playfab EFFICIENCY_MAX_HOUR_INTERVALS has been cached locally : " +
                       std::to_string(*title));
        m_preferences.SetInt(kCachedHourIntervalsPreference, *title);
        m_preferences.Save();
    }
    return m_hours = *title;
}

double EfficiencyCalculations::CalculateTransportScore() const {
    if (!m_inputs.factoryRop || !m_inputs.exportLimit) return 0;
    // A zero export limit gives infinity or NaN here for a rate of zero or more; the negated
    // comparison below turns both into a score of 0.
    const double used = kPercent * m_inputs.factoryRop() / m_inputs.exportLimit();
    // Transport the factory cannot fill costs points; a full or overfull one costs none.
    if (!(used < kPercent)) return 0;
    // Only whole unused percents cost points: a rate of 75.5 against a limit of 100 leaves 24.5
    // percent, cut to 24, for a score of -48.
    return kTransportPenalty * std::trunc(kPercent - used);
}

double EfficiencyCalculations::CalculateCurrentEarningScore() {
    const double bonus = m_inputs.bonus ? m_inputs.bonus() : 0;
    // A zero or NaN bonus leaves the last score in place, so it is sampled again. A bonus of 1.5
    // with a multiplier of 1 scores 150.
    if (bonus != 0 && !std::isnan(bonus))
        m_CurrentEarningScore = bonus * kPercent * m_tuning.earningScoreMultiplier;
    return m_CurrentEarningScore;
}

double EfficiencyCalculations::CalculateAverageEfficiencyValue() {
    if (!m_window.Empty()) m_AverageEarningScore = m_window.Mean();
    return m_AverageEarningScore;
}

void EfficiencyCalculations::RecordCurrentEfficiencyRankAtCurrentTime() {
    const eng::DateTime now = m_clock.UtcNow();
    // A long session keeps to the window's length too.
    m_window.Expire(now, m_hours);
    CalculateCurrentEarningScore();
    // The mean is taken before this call's sample is added, so a new sample first counts in the
    // next call.
    CalculateAverageEfficiencyValue();
    if (m_CurrentEarningScore == 0) return;
    if (m_state.contractIndex < kBeginnerContractLevel) m_CurrentEarningScore = 1.0;
    m_window.Add(now, m_CurrentEarningScore);
}

void EfficiencyCalculations::CheckForOutDatedPastValues() {
    m_window.Expire(m_clock.UtcNow(), GetNumOfHourAveragesToUse());
}

void EfficiencyCalculations::SaveElapsedEfficiencyValues(std::int64_t secondsAway) {
    CalculateCurrentEarningScore();
    if (m_CurrentEarningScore != 0 && secondsAway > 0)
        m_window.AddAway(m_clock.UtcNow(), m_CurrentEarningScore, secondsAway);
}

void EfficiencyCalculations::LoadProfileData(std::int64_t secondsAway) {
    m_window.Reset();
    // Old samples are dropped before the time away is added. The mean itself is not refreshed
    // here; the next recorded sample does that.
    if (HasEnteredNewCompetition()) ResetTapValue();
    CheckForOutDatedPastValues();
    SaveElapsedEfficiencyValues(secondsAway);
}

}  // namespace Caramora
