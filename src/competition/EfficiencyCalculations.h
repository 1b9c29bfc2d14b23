#pragma once
// The efficiency score: the mean earning score of the window (how hard the player has been driving
// production, one sample a second, over the last hours), the transport penalty, the default and
// quote scores, and the tap points of the current competition. Also tells when a new competition
// has begun, from the reset moment the efficiency leaderboard last answered.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/platform/PreferenceStore.h"
#include "src/competition/EfficiencyWindow.h"
#include "src/persistence/PlayerState.h"

namespace Caramora {

class DataManager;

// The game variables the score reads, once.
struct EfficiencyTuning {
    double earningScoreMultiplier = 1;
    int defaultScore = 0;
    float tapMax = 0;
    int maxHourIntervals = 24;

    static EfficiencyTuning FromGameVars(const DataManager& data);
};

class EfficiencyCalculations {
public:
    static constexpr const char* kCachedHourIntervalsPreference = "CACHED_HOUR_INTERVALS";
    static constexpr const char* kMaxHourIntervalsTitleKey = "EFFICIENCY_MAX_HOUR_INTERVALS";

    // What the score reads from the rest of the game.
    struct Inputs {
        std::function<double()> bonus;        // the tap controller's current bonus
        std::function<double()> factoryRop;   // the factory's rate at multiplier 1; absent: no profile
        std::function<double()> exportLimit;  // the hired transport's export limit
        std::function<std::optional<eng::DateTime>()> nextReset;  // the efficiency board's next reset
        std::function<std::string(const std::string&)> titleData;
    };

    EfficiencyCalculations(PlayerState& state, EfficiencyTuning tuning, Inputs inputs,
                           const eng::Clock& clock, eng::PreferenceStore& preferences);

    // tap points + (mean earning score + ((transport + default) + quote score)).
    double GetCurrentEfficiencyValue() const;
    // Adds `amount`, clamped to 0 .. the tap maximum; the total has no cap.
    void IncrementTapValue(double amount);
    void ResetTapValue() { m_state.efficiencyTapValue = 0; }
    // True once for each later reset moment (the cached one then moves to it).
    bool HasEnteredNewCompetition();
    // The window's length in hours: the title data's, cached on the device, else the cached or the
    // game variable's. Read again when the title data changes.
    int GetNumOfHourAveragesToUse();
    double CalculateTransportScore() const;
    double CalculateCurrentEarningScore();
    double CalculateAverageEfficiencyValue();
    // The one-second sample of play.
    void RecordCurrentEfficiencyRankAtCurrentTime();
    void CheckForOutDatedPastValues();
    // One sample for each second of `secondsAway`, all stamped now.
    void SaveElapsedEfficiencyValues(std::int64_t secondsAway);
    // After the first efficiency answer: a new competition clears the tap points, old samples
    // leave, the time away is added.
    void LoadProfileData(std::int64_t secondsAway);

    double CurrentEarningScore() const { return m_CurrentEarningScore; }
    double AverageEarningScore() const { return m_AverageEarningScore; }
    double TapValue() const { return m_state.efficiencyTapValue; }
    double DefaultScore() const { return m_tuning.defaultScore; }
    double QuoteScore() const { return m_state.efficiencyQuoteScore; }
    const EfficiencyWindow& Window() const { return m_window; }
    int WindowHours() const { return m_hours; }

private:
    std::optional<int> TitleWindowHours() const;

    PlayerState& m_state;
    EfficiencyTuning m_tuning;
    Inputs m_inputs;
    const eng::Clock& m_clock;
    eng::PreferenceStore& m_preferences;
    EfficiencyWindow m_window;
    double m_CurrentEarningScore = 0;
    double m_AverageEarningScore = 0;
    int m_hours = 0;
};

}  // namespace Caramora
