// The efficiency window and score: the mean kept as samples come and go equals the plain mean, expiry
// at the window's edge, time away as one run, the earning, transport and tap terms, competition
// detection and the window's length.

#include <gtest/gtest.h>

#include <random>

#include "engine/platform/Log.h"
#include "src/competition/EfficiencyCalculations.h"
#include "src/competition/EfficiencyWindow.h"
#include "tests/common/TestRuntime.h"

namespace {

using Caramora::EfficiencyCalculations;
using Caramora::EfficiencyTuning;
using Caramora::EfficiencyWindow;
using Caramora::PastEarningScores;
using Caramora::PlayerState;
using testing_support::TestRuntime;

const eng::DateTime kStart = eng::DateTime::FromCivil(2026, 6, 1, 12, 0, 0);

// The samples the window stands for, one by one, as the plain record of them would be.
struct PlainWindow {
    std::vector<std::pair<double, double>> samples;  // (unix seconds, score)
    void Expire(double now, int hours) {
        // The comparison is strict, so a sample exactly `hours` old stays, the same edge the real
        // window is held to.
        std::erase_if(samples, [&](const auto& s) { return now - s.first > hours * 3600.0; });
    }
    double Mean() const {
        double sum = 0;
        for (const auto& s : samples) sum += s.second;
        return samples.empty() ? 0 : sum / static_cast<double>(samples.size());
    }
};

// Feeds the same samples to the window and to the plain record and compares count and mean along
// the way. The seeds are fixed, so a failure repeats, and its message names the seed and step.
TEST(EfficiencyWindow, IncrementalMeanEqualsThePlainMeanOverRandomSequences) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::mt19937 random(seed);
        std::deque<PastEarningScores> runs;
        EfficiencyWindow window(runs);
        PlainWindow plain;
        double now = kStart.ToUnixSeconds();
        std::uniform_real_distribution<double> score(-50, 5000);
        std::uniform_int_distribution<int> action(0, 99);
        double held = score(random);
        for (int step = 0; step < 6000; ++step) {
            const int a = action(random);
            // Of 100 actions, 3 are absences, 37 play a second with a new score and 60 play a
            // second with the old one, which lets runs of equal scores grow.
            if (a < 3) {
                const int away = std::uniform_int_distribution<int>(1, 7200)(random);
                now += away;
                window.AddAway(eng::DateTime::FromUnixSeconds(now), held, away);
                // An absence counts as one sample a second, all stamped with the moment of return,
                // so they also expire together.
                plain.samples.insert(plain.samples.end(), static_cast<std::size_t>(away), {now, held});
            } else {
                if (a < 40) held = score(random);
                now += 1;
                window.Add(eng::DateTime::FromUnixSeconds(now), held);
                plain.samples.emplace_back(now, held);
            }
            // Expiry and comparison happen on about a tenth of the steps, so several samples, or
            // whole runs, can fall out at once.
            if (a % 10 != 0) continue;
            window.Expire(eng::DateTime::FromUnixSeconds(now), 1);
            plain.Expire(now, 1);
            ASSERT_EQ(window.Count(), static_cast<std::int64_t>(plain.samples.size())) << seed << " " << step;
            // The tolerance is relative for means above 1 and absolute below, where a relative one
            // would shrink towards nothing.
            ASSERT_NEAR(window.Mean(), plain.Mean(), 1e-9 * std::max(1.0, std::fabs(plain.Mean())))
                << seed << " " << step;
        }
        // Re-reading the saved runs gives the same mean.
        const double kept = window.Mean();
        // A window built over runs that already hold data must work out its totals from them, as
        // happens after a load.
        EfficiencyWindow reread(runs);
        EXPECT_NEAR(reread.Mean(), kept, 1e-9 * std::max(1.0, std::fabs(kept)));
    }
}

TEST(EfficiencyWindow, ExpiresSamplesOlderThanTheWindowAtTheHourBoundary) {
    struct Case {
        double ageHours;
        bool stays;
    };
    // A sample exactly 24 hours old stays and one a second older goes.
    const Case cases[] = {{24.5, false}, {23.9, true}, {24.0, true}, {24.0 + 1.0 / 3600, false}};
    for (const Case& c : cases) {
        std::deque<PastEarningScores> runs;
        EfficiencyWindow window(runs);
        window.Add(kStart.AddSeconds(-c.ageHours * 3600), 7);
        window.Expire(kStart, 24);
        EXPECT_EQ(window.Count(), c.stays ? 1 : 0) << c.ageHours;
    }
}

TEST(EfficiencyWindow, ARunOfPlayLeavesOneSampleAtATime) {
    std::deque<PastEarningScores> runs;
    EfficiencyWindow window(runs);
    // The score changes once, at second 1800, so 3600 samples fold into two runs of 1800.
    for (int s = 0; s < 3600; ++s) window.Add(kStart.AddSeconds(s), s < 1800 ? 4 : 8);
    ASSERT_EQ(runs.size(), 2u);
    // Ten minutes past the hour of the first sample, its first 600 samples are older than an hour.
    window.Expire(kStart.AddSeconds(3600 + 600 - 0.5), 1);
    // Of the first run 1200 samples are left and of the second all 1800, giving a mean of 19200 /
    // 3000 = 6.4. The half second taken off above keeps the cut clear of a sample's exact edge.
    EXPECT_EQ(window.Count(), 3000);
    EXPECT_DOUBLE_EQ(window.Mean(), (1200 * 4.0 + 1800 * 8.0) / 3000);
    // A partly expired run moves its start to its first remaining sample, here second 600.
    EXPECT_EQ(runs.front().DateTime, kStart.AddSeconds(600));
}

TEST(EfficiencyWindow, TimeAwayIsOneRunThatLeavesTogether) {
    std::deque<PastEarningScores> runs;
    EfficiencyWindow window(runs);
    // Three hours of samples fit a one hour window because their age counts from the return, not
    // from the seconds they stand for.
    window.AddAway(kStart, 10, 3 * 3600);
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(window.Count(), 10800);
    EXPECT_DOUBLE_EQ(window.Mean(), 10);
    window.Expire(kStart.AddSeconds(3600 - 1), 1);
    EXPECT_EQ(window.Count(), 10800);
    window.Expire(kStart.AddSeconds(3600 + 1), 1);
    EXPECT_TRUE(window.Empty());
}

TEST(EfficiencyWindow, SamplesWithinASecondOfTheirSlotKeepOneRun) {
    std::deque<PastEarningScores> runs;
    EfficiencyWindow window(runs);
    const double jitter[] = {0, 1.02, 1.98, 3.01, 3.99, 5.0, 6.2};
    // Each sample is measured against its slot, a whole second after the run's start. The furthest
    // is 6.2, which is 0.2 off slot 6.
    for (const double at : jitter) window.Add(kStart.AddSeconds(at), 3);
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(window.Count(), 7);
    // The next slot would be 7, so second 12 is far too late to join the run.
    window.Add(kStart.AddSeconds(12), 3);  // a pause: a new run
    EXPECT_EQ(runs.size(), 2u);
}

// A calculator over a player state with the inputs a test sets.
struct Calculator {
    TestRuntime runtime;
    PlayerState state;
    double bonus = 0;
    double rop = 10;
    double limit = 10;
    std::optional<eng::DateTime> nextReset;
    std::map<std::string, std::string> titleData;
    // The last value is the window length in hours, used when neither the title data nor the
    // device has one.
    EfficiencyTuning tuning{2, 100, 100, 24};
    // Declared last so that it is destroyed before the state, inputs and runtime it works on.
    std::unique_ptr<EfficiencyCalculations> calc;

    Calculator() { Make(); }
    // The inputs read this object's fields at each call, so a test can change a field without
    // building the calculator again. They capture `this`, so a Calculator must stay where it was
    // built.
    void Make() {
        EfficiencyCalculations::Inputs inputs;
        inputs.bonus = [this] { return bonus; };
        inputs.factoryRop = [this] { return rop; };
        inputs.exportLimit = [this] { return limit; };
        inputs.nextReset = [this] { return nextReset; };
        inputs.titleData = [this](const std::string& key) {
            const auto it = titleData.find(key);
            // A key that isn't set reads as an empty string.
            return it == titleData.end() ? std::string() : it->second;
        };
        calc = std::make_unique<EfficiencyCalculations>(state, tuning, inputs, runtime.Clock(),
                                                        runtime->Preferences());
    }
    EfficiencyCalculations* operator->() { return calc.get(); }
};

TEST(EfficiencyScore, EarningScoreFollowsTheBonus) {
    Calculator c;
    c.state.contractIndex = 4;
    c.bonus = 0.25;
    // With this tuning the score is the bonus times 200, so 0.25 gives 50.
    EXPECT_DOUBLE_EQ(c->CalculateCurrentEarningScore(), 50);
    c.bonus = 0;  // no bonus keeps the previous score
    EXPECT_DOUBLE_EQ(c->CalculateCurrentEarningScore(), 50);
    c.bonus = std::nan("");
    EXPECT_DOUBLE_EQ(c->CalculateCurrentEarningScore(), 50);
    c->RecordCurrentEfficiencyRankAtCurrentTime();
    EXPECT_DOUBLE_EQ(c.state.pastEarningScores.back().EarningScore, 50);
}

TEST(EfficiencyScore, BeginnersSampleOne) {
    Calculator beginner;
    // At this contract a flat 1 is recorded in place of the 50 that the bonus would earn.
    beginner.state.contractIndex = 1;  // contract level 2
    beginner.bonus = 0.25;
    beginner->RecordCurrentEfficiencyRankAtCurrentTime();
    EXPECT_DOUBLE_EQ(beginner.state.pastEarningScores.back().EarningScore, 1.0);
}

TEST(EfficiencyScore, NothingIsSampledWhileTheEarningScoreIsZero) {
    Calculator c;
    // The bonus is 0 and there is no earlier score to fall back on, so the sample is skipped
    // instead of pulling the mean down with a zero.
    c->RecordCurrentEfficiencyRankAtCurrentTime();
    EXPECT_TRUE(c.state.pastEarningScores.empty());
}

TEST(EfficiencyScore, TransportTheFactoryCannotFillCostsPoints) {
    struct Case {
        double rop, limit, score;
    };
    // Each whole percent of missing production costs 2 points: 6 of 10 is 40 percent short, so
    // -80. For 6.05 the shortfall of 39.5 percent counts as 39, so -78. A surplus earns nothing,
    // and a limit of 0 gives 0 instead of a division by zero.
    const Case cases[] = {{6, 10, -80}, {10, 10, 0}, {15, 10, 0}, {6.05, 10, -78}, {0, 10, -200}, {5, 0, 0}};
    Calculator c;
    for (const Case& k : cases) {
        c.rop = k.rop;
        c.limit = k.limit;
        EXPECT_DOUBLE_EQ(c->CalculateTransportScore(), k.score) << k.rop << "/" << k.limit;
    }
}

TEST(EfficiencyScore, TapPointsAreClampedPerIncrementButNotInTotal) {
    Calculator c;
    c->IncrementTapValue(500);
    EXPECT_DOUBLE_EQ(c->TapValue(), 100);
    c->IncrementTapValue(500);
    EXPECT_DOUBLE_EQ(c->TapValue(), 200);
    // A negative increment is raised to 0, so tap points can't be taken away here.
    c->IncrementTapValue(-40);
    EXPECT_DOUBLE_EQ(c->TapValue(), 200);
    c->IncrementTapValue(2.5);
    EXPECT_DOUBLE_EQ(c->TapValue(), 202.5);
}

TEST(EfficiencyScore, ValueAddsTapsMeanTransportDefaultAndQuotes) {
    Calculator c;
    c.state.contractIndex = 4;
    c.state.efficiencyQuoteScore = 12.5f;
    c.rop = 6;
    c.bonus = 0.1;  // earning score 20
    c->RecordCurrentEfficiencyRankAtCurrentTime();
    // The average comes from the recorded sample, so recording has to come first.
    c->CalculateAverageEfficiencyValue();
    c->IncrementTapValue(30);
    // The terms are 30 for taps, 20 for the mean, -80 + 100 for transport with its default, and
    // 12.5 for quotes, 82.5 in all.
    EXPECT_DOUBLE_EQ(c->GetCurrentEfficiencyValue(), 30 + (20 + ((-80 + 100) + 12.5)));
}

TEST(EfficiencyScore, TimeAwayAddsOneSampleASecondAtLoad) {
    Calculator c;
    c.state.contractIndex = 4;
    c.bonus = 0.05;  // earning score 10
    // 3 hours away give 10800 samples with the current score of 10, stored as a single run stamped
    // with the clock's present time.
    c->LoadProfileData(3 * 3600);
    EXPECT_EQ(c->Window().Count(), 10800);
    ASSERT_EQ(c.state.pastEarningScores.size(), 1u);
    EXPECT_EQ(c.state.pastEarningScores.front().DateTime, c.runtime.Clock().UtcNow());
    EXPECT_DOUBLE_EQ(c->CalculateAverageEfficiencyValue(), 10);
}

TEST(EfficiencyScore, LoadDropsSamplesOlderThanTheWindow) {
    Calculator c;
    const eng::DateTime now = c.runtime.Clock().UtcNow();
    // The calculator was built while the state held no runs, so the load has to read these again
    // before it drops the older one.
    c.state.pastEarningScores = {{now.AddSeconds(-24.5 * 3600), 5, 1, 1},
                                 {now.AddSeconds(-23.9 * 3600), 9, 1, 1}};
    c->LoadProfileData(0);
    ASSERT_EQ(c->Window().Count(), 1);
    EXPECT_DOUBLE_EQ(c.state.pastEarningScores.front().EarningScore, 9);
}

TEST(EfficiencyScore, ANewCompetitionIsALaterResetMoment) {
    Calculator c;
    const eng::DateTime reset = eng::DateTime::FromCivil(2026, 6, 1, 13, 0, 0);
    // The default cached moment (the minimum date) makes the first check a new competition.
    c.nextReset = reset;
    EXPECT_TRUE(c->HasEnteredNewCompetition());
    EXPECT_EQ(c.state.efficiencyResetTime, reset);
    // The check stores the moment it saw, so asking again about the same reset gives false.
    EXPECT_FALSE(c->HasEnteredNewCompetition());
    c.nextReset = reset.AddSeconds(1);  // truncation to whole seconds
    EXPECT_FALSE(c->HasEnteredNewCompetition());
    c.nextReset = reset.AddSeconds(3600);
    EXPECT_TRUE(c->HasEnteredNewCompetition());
    // Without a stored moment there is nothing to compare with, so even a later reset isn't taken
    // for a new competition.
    c.state.efficiencyResetTime.reset();
    c.nextReset = reset.AddSeconds(7200);
    EXPECT_FALSE(c->HasEnteredNewCompetition());
}

TEST(EfficiencyScore, WithoutAResetMomentEachLaterCheckIsANewCompetition) {
    Calculator c;
    c.state.efficiencyTapValue = 40;
    // The load itself counts as entering a competition, which clears the 40 tap points.
    c->LoadProfileData(0);
    EXPECT_DOUBLE_EQ(c->TapValue(), 0);
    EXPECT_FALSE(c->HasEnteredNewCompetition());
    // With no reset moment the clock's time stands in for it. Two seconds are needed because a
    // difference of one second is put down to truncation.
    c.runtime.Clock().Advance(2);
    EXPECT_TRUE(c->HasEnteredNewCompetition());
}

TEST(EfficiencyScore, WindowLengthComesFromTitleDataThenTheDeviceThenTheGameVariable) {
    // Created before the calculator, so the counts below include whatever its construction logs.
    eng::CapturingLogSink log;
    Calculator c;
    EXPECT_EQ(c->GetNumOfHourAveragesToUse(), 24);
    EXPECT_EQ(log.Count(eng::LogLevel::Info), 1);
    c.titleData[EfficiencyCalculations::kMaxHourIntervalsTitleKey] = "6";
    // A value from the title data is also saved on the device, which is why 6 still holds once the
    // title data is cleared.
    EXPECT_EQ(c->GetNumOfHourAveragesToUse(), 6);
    EXPECT_EQ(c.runtime->Preferences().GetInt(EfficiencyCalculations::kCachedHourIntervalsPreference), 6);
    c.titleData.clear();
    EXPECT_EQ(c->GetNumOfHourAveragesToUse(), 6);
    // This isn't a whole number, so it is logged as an error and the saved 6 stays in use.
    c.titleData[EfficiencyCalculations::kMaxHourIntervalsTitleKey] = "6.5";
    EXPECT_EQ(c->GetNumOfHourAveragesToUse(), 6);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

}  // namespace
