// Golden runs: the real binary plays a first ten-minute session, then the same saved game is started
// again eight hours later, and a first run collects its first quests and a job; the stable keys of each run's
// --state-out must equal the stored ones in tests/integration/golden/. After a change that is meant to move
// them, store the new state with scripts/update-golden (it runs these tests with CARAMORA_UPDATE_GOLDEN
// set): it prints every key that moved, stores the keys that move with timing and draws, and keeps the
// guarded ones (money, levels, the contract...) unless asked with --guarded; then commit the files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "GameProcess.h"
#include "GoldenState.h"

using integration::GameProcess;
using integration::GameRun;
using integration::GoldenState;

namespace {

// The first session's wall clock ends ten minutes after it started; this shift puts the second
// start at least eight hours after that, and the game pays at most eight hours away.
constexpr const char* kEightHoursAfterTheSession = " --clock-offset-seconds 29400";

// Prints what storing moves, one key a line; guarded keys are only stored when `acceptGuarded`.
void StoreGolden(const std::string& name, const nlohmann::json& actual, bool acceptGuarded) {
    const bool known = std::filesystem::exists(GoldenState::File(name));
    const GoldenState::Update update = GoldenState::Review(
        known ? GoldenState::Load(name) : nlohmann::json::object(), actual, acceptGuarded || !known);
    GoldenState::Store(name, update.store);
    if (!known) {
        std::cout << "golden: " << name << ": stored for the first time\n";
        return;
    }
    std::cout << "golden: " << name << ": " << update.guarded.size() << " guarded and " << update.free.size()
              << " other keys moved\n";
    const char* guardedFate = acceptGuarded ? "stored" : "KEPT  ";
    for (const std::string& line : update.guarded)
        std::cout << "golden:   " << guardedFate << " " << line << '\n';
    for (const std::string& line : update.free) std::cout << "golden:   stored " << line << '\n';
    EXPECT_TRUE(acceptGuarded || update.guarded.empty())
        << "keys a run must not move moved in " << name
        << " and were not stored; if the change means to move "
        << "them, store them with scripts/update-golden --guarded";
}

void ExpectGolden(const std::string& name, const GameRun& run) {
    ASSERT_EQ(run.exitCode, 0) << run.LogText();
    const nlohmann::json actual = GoldenState::Stable(run.state);
    if (const char* update = std::getenv("CARAMORA_UPDATE_GOLDEN"))
        return StoreGolden(name, actual, std::string(update) == "guarded");
    ASSERT_TRUE(std::filesystem::exists(GoldenState::File(name)))
        << GoldenState::File(name) << " is missing; store it with scripts/update-golden";
    const std::vector<std::string> moved = GoldenState::Differences(GoldenState::Load(name), actual);
    std::string report;
    for (const std::string& line : moved) report += "  " + line + "\n";
    EXPECT_TRUE(moved.empty()) << "the " << name << " run moved from " << GoldenState::File(name).string()
                               << ":\n"
                               << report
                               << "If that is meant, store the new state with scripts/update-golden.";
}

}  // namespace

TEST(GoldenRuns, AFirstSessionAndTheReturnEightHoursLaterKeepTheirStoredState) {
    GameProcess game("golden-runs");
    ExpectGolden("first-session", game.Headless(GameProcess::Script("first-session.script")));
    ExpectGolden("back-after-eight-hours", game.Headless(GameProcess::Script("back-after-eight-hours.script"),
                                                         kEightHoursAfterTheSession));
}

TEST(GoldenRuns, AFirstRunCollectsItsFirstThreeQuestsAndOneJob) {
    GameProcess game("golden-quests");
    const GameRun run = game.Headless(GameProcess::Script("quests-and-jobs.script"));
    ExpectGolden("quests-and-jobs", run);
    const nlohmann::json& quests = run.state["quests"];
    for (const char* uid : {"UID_QUEST_001", "UID_QUEST_002", "UID_QUEST_003"})
        EXPECT_EQ(quests[uid]["status"], "Collected") << uid;
    EXPECT_EQ(run.state["statistics"]["m_lifetimeNumberOfStartedTasks"], 1);
    EXPECT_EQ(run.state["statistics"]["m_lifeTimeNumberOfCollectTasks"], 1);
    // The collected job leaves its slot empty until the next re-roll.
    EXPECT_EQ(run.state["jobs"]["board"].size(), run.state["jobs"]["maxJobs"].get<std::size_t>() - 1);
}

// A new player plays the whole tutorial, lesson by lesson (tutorial.script checks at every step what
// it waits for); the same save started again has no tutorial and every control.
TEST(GoldenRuns, ANewPlayerPlaysTheWholeTutorialAndNeverSeesItAgain) {
    GameProcess game("golden-tutorial");
    game.WithTutorial();
    const GameRun first = game.Headless(GameProcess::Script("tutorial.script"));
    ExpectGolden("tutorial", first);
    EXPECT_EQ(first.state["ftueFinished"], true);
    EXPECT_EQ(first.state["ftueEntry"], 160);
    EXPECT_EQ(first.state["transportOnHire"]["UID_TRUCK1"], 1);
    const GameRun again = game.Headless(GameProcess::Script("tutorial-second-run.script"));
    EXPECT_EQ(again.exitCode, 0) << again.LogText();
    EXPECT_EQ(again.state["ftueFinished"], true);
}

TEST(GoldenState, NamesEveryKeyThatMovedAndForgivesOnlyRounding) {
    const nlohmann::json stored = {{"money", 100.0},
                                   {"contractIndex", 1},
                                   {"sweetPath", {"UID_A"}},
                                   {"statistics", {{"m_planeTaps", 3}, {"m_timeActivelyPlayed", 600.0}}}};
    struct Case {
        const char* what;
        nlohmann::json change;
        std::vector<std::string> moved;
    };
    const Case cases[] = {
        {"the same state", nlohmann::json::object(), {}},
        {"a rounding in the last digits", {{"money", 100.0 * (1 + 1e-12)}}, {}},
        {"money", {{"money", 100.5}}, {"money: expected 100.0, actual 100.5"}},
        {"a nested statistic",
         {{"statistics", {{"m_planeTaps", 4}}}},
         {"statistics.m_planeTaps: expected 3, actual 4"}},
        {"a path", {{"sweetPath", {"UID_B"}}}, {"sweetPath: expected [\"UID_A\"], actual [\"UID_B\"]"}},
        {"a key gone", {{"contractIndex", nullptr}}, {"contractIndex: expected 1, actual (absent)"}},
        {"a key new", {{"netWorth", 5}}, {"netWorth: expected (absent), actual 5"}},
    };
    for (const Case& c : cases) {
        nlohmann::json actual = stored;
        actual.merge_patch(c.change);
        EXPECT_EQ(GoldenState::Differences(stored, actual), c.moved) << c.what;
    }
}

TEST(GoldenState, StoringTakesKeysThatMoveWithTimingAndKeepsGuardedOnesUnlessAccepted) {
    const nlohmann::json stored = {{"money", 100.0},
                                   {"playTime", 600.0},
                                   {"quests", {{"UID_Q1", {{"status", "Active"}, {"progress", 0.25}}}}},
                                   {"jobs", {{"board", {"UID_JOB_A"}}, {"maxJobs", 2}}}};
    nlohmann::json actual = stored;
    actual["money"] = 90.0;
    actual["playTime"] = 601.0;
    actual["quests"]["UID_Q1"]["progress"] = 0.5;
    actual["jobs"]["board"] = {"UID_JOB_B"};

    const GoldenState::Update kept = GoldenState::Review(stored, actual, false);
    EXPECT_EQ(kept.guarded, std::vector<std::string>{"money: expected 100.0, actual 90.0"});
    EXPECT_EQ(kept.free,
              (std::vector<std::string>{"jobs.board: expected [\"UID_JOB_A\"], actual [\"UID_JOB_B\"]",
                                        "playTime: expected 600.0, actual 601.0",
                                        "quests.UID_Q1.progress: expected 0.25, actual 0.5"}));
    nlohmann::json expected = actual;
    expected["money"] = 100.0;
    EXPECT_EQ(kept.store, expected);

    EXPECT_EQ(GoldenState::Review(stored, actual, true).store, actual);
    // A quest's status, a job count or a statistic other than play time is guarded.
    for (const char* path : {"quests.UID_Q1.status", "jobs.maxJobs", "statistics.m_planeTaps", "netWorth"})
        EXPECT_FALSE(GoldenState::MovesFreely(path)) << path;
}
