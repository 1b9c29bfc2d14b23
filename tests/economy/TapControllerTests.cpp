/*
 * Runs the tap controller inside a simulated economy world and checks how taps drain the storage,
 * raise the cash rate, send sweets and refill over time. The tests feed clicks and frames
 * alternately, because a click only has its effect on storage and power once a frame runs. Results
 * are read partly from the controller object and partly from static members of its class, and
 * expected values come from the same game variables and calculations the game uses.
 */
#include <gtest/gtest.h>

#include "src/economy/GameCalculations.h"
#include "tests/economy/EconomyWorld.h"

namespace {

using Caramora::GameCalculations;
using Caramora::TapController;
using economy_tests::EconomyWorld;

// Each test gets its own world. Used() is the amount already taken out of the storage, so 0 means
// full and Capacity() means empty.
class TapControllerTest : public ::testing::Test {
protected:
    EconomyWorld world;
    float Capacity() const { return TapController::s_maxTapsContainer; }
    float Used() const { return TapController::GetTapTotalAmount(); }
    // One tap in each of `frames` frames of `dt`.
    void TapFrames(int frames, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            // The click goes before the frame so that this very frame handles it.
            world.Tap().ProductionButtonClicked();
            world.Frames(1, dt);
        }
    }
};

TEST_F(TapControllerTest, AFirstRunStartsFullWithTheContractsCapacity) {
    world.Frames(1);
    EXPECT_FLOAT_EQ(Capacity(),
                    static_cast<float>(world.Data().GetCopyContractByIndex(0)->GetMaxTapsContainer()));
    EXPECT_FLOAT_EQ(Used(), 0);
    EXPECT_DOUBLE_EQ(TapController::GetBonus(), 0);
}

TEST_F(TapControllerTest, EachTapDrainsSixtiethsOfTheFrameTime) {
    TapFrames(10);
    EXPECT_NEAR(Used(), 10, 1e-4);
    // A frame of 1/30 second is worth two sixtieths, so 5 frames drain 10 more and the total goes
    // from 10 to 20.
    TapFrames(5, 1.0 / 30.0);
    EXPECT_NEAR(Used(), 20, 1e-4);
}

TEST_F(TapControllerTest, SteadyTappingRaisesTheRateTowardsTheTapMultiplier) {
    world.Frames(1);
    const double idle = TapController::GetCurrentCashRatePerSecond();
    EXPECT_DOUBLE_EQ(idle, GameCalculations::CalculateMoneyEarnedWithTime(1.0f, 1.0f, false));
    // With unlimited taps the storage stays full through all 600 frames, so the power can climb
    // without running dry; Used() is still 0 below.
    TapController::FTUEUnlimitedTapsFlag(true);
    TapFrames(600);
    // The ratio is the part added on top of the normal rate of 1, hence the multiplier less one: a
    // multiplier of 3 would give a target of 2.
    const float target = world.GameVar("UID_MAX_TAP_ROP_MULTIPLIER") - 1;
    EXPECT_NEAR(world.Tap().GetAdditionalPowerRatio(), target, 0.01 * target);
    EXPECT_DOUBLE_EQ(TapController::GetCurrentCashRatePerSecond(),
                     GameCalculations::CalculateMoneyEarnedWithTime(
                         1.0f, 1 + world.Tap().GetAdditionalPowerRatio(), false));
    EXPECT_GT(TapController::GetCurrentCashRatePerSecond(), idle);
    EXPECT_FLOAT_EQ(Used(), 0);
    // Read before the idle frames, since the bonus falls with the power.
    const double peak = TapController::GetBonus();
    // Without taps the power decays again; the statistics keep the highest bonus, in whole percent.
    world.Frames(600);
    EXPECT_LT(world.Tap().GetAdditionalPowerRatio(), 0.01 * target);
    EXPECT_GE(TapController::GetHighestCurrentCashRatePerSecond(),
              TapController::GetCurrentCashRatePerSecond());
    EXPECT_GT(peak, 0.5);
    EXPECT_EQ(world.Stats().Values().m_highestEarningBonus, static_cast<int>(peak * 100));
}

TEST_F(TapControllerTest, AnEmptyStorageGivesNoPowerAndTheEmptyingFrameCountsNoTouches) {
    // Leaves one tap's worth in the storage, so that the next tapped frame is the one that empties
    // it.
    const int frames = static_cast<int>(Capacity()) - 1;
    TapFrames(frames);
    const int touches = world.Stats().GetLifeTimeNumberOfTouches();
    TapFrames(1);
    EXPECT_TRUE(world.Tap().IsReserveEmpty());
    EXPECT_EQ(world.Stats().GetLifeTimeNumberOfTouches(), touches);
    const float power = world.Tap().GetAdditionalPowerRatio();
    // Clicks on an empty storage no longer hold the power up, and the used amount stays at the
    // capacity instead of passing it.
    TapFrames(5);
    EXPECT_LT(world.Tap().GetAdditionalPowerRatio(), power);
    EXPECT_FLOAT_EQ(Used(), Capacity());
    EXPECT_FALSE(world.Tap().IsSugarStorageRecovering());
}

TEST_F(TapControllerTest, TheStorageRefillsAfterTheDelay) {
    TapFrames(30);
    const float used = Used();
    const float delay = world.GameVar("UID_RECOVERY_DELAY");
    // Turns the delay into frames at sixty a second and stops two short of it; a delay of 2 would
    // give 118 frames. The next 62 frames then cross it and leave about a second of refilling.
    world.Frames(static_cast<int>(delay * 60) - 2);
    EXPECT_FLOAT_EQ(Used(), used);
    EXPECT_FALSE(world.Tap().IsSugarStorageRecovering());
    world.Frames(62);
    EXPECT_TRUE(world.Tap().IsSugarStorageRecovering());
    EXPECT_LT(Used(), used);
    EXPECT_NEAR(TapController::GetTimeUntilFull(),
                Used() / GameCalculations::CalculateTapRecoveryPerSecond(
                             world.GameVar("UID_TAP_RECOVERY_PER_SECOND")),
                1e-4);
}

TEST_F(TapControllerTest, BlockedTapsCountForNothing) {
    TapController::s_tapsAllowed = false;
    TapFrames(20);
    EXPECT_FLOAT_EQ(Used(), 0);
    EXPECT_FLOAT_EQ(world.Tap().GetAdditionalPowerRatio(), 0);
    // The flag is static and so does not go away with the fixture. The checks above are EXPECTs,
    // which carry on after a failure, so this line is still reached.
    TapController::s_tapsAllowed = true;
}

TEST_F(TapControllerTest, EveryFewSuccessfulTapsSendASweet) {
    const int tapsToSpawn = world.Data().GetSweetFromUID(world.Profile().CurrentSweetUID())->TapsToSpawn();
    // One sweet leaves on every click after tapsToSpawn others: with 4, clicks 5 and 10 each send
    // one. No frame runs here, so the clicks alone do the counting.
    for (int i = 0; i < 2 * (tapsToSpawn + 1); ++i) world.Tap().ProductionButtonClicked();
    EXPECT_EQ(world.Spawner().spawned, 2);
}

TEST_F(TapControllerTest, ScriptedTapsArePacedPerSecond) {
    // Thirty taps at sixty a second take half a second, which is 30 frames; the five frames after
    // that must add nothing.
    ASSERT_TRUE(TapController::ScriptTapProduction(30, 60));
    world.Frames(30);
    EXPECT_NEAR(Used(), 30, 1e-3);
    world.Frames(5);
    EXPECT_NEAR(Used(), 30, 1e-3);
    // With a rate of 0 the taps are not spread out: all three land in the next frame.
    ASSERT_TRUE(TapController::ScriptTapProduction(3, 0));
    world.Frames(1);
    EXPECT_NEAR(Used(), 33, 1e-3);
}

TEST_F(TapControllerTest, TimeAwayRefillsTheStorageFromTheSave) {
    TapFrames(40);
    world.Restart(0);
    world.Frames(1);
    // Less than a second away: the saved amount stands, with nothing recovered.
    EXPECT_FLOAT_EQ(Used(), 40);
    TapFrames(40);
    const float used = Used();
    world.Restart(3);
    const float rate =
        GameCalculations::CalculateTapRecoveryPerSecond(world.GameVar("UID_TAP_RECOVERY_PER_SECOND"));
    // No frame has run since the restart, so the refill for the time away is already applied by
    // now. The max keeps the expected amount from dropping below 0, where the storage is full.
    EXPECT_NEAR(Used(), std::max(0.0f, used - rate * world.Profile().GetTimeElapsedFromSave()), 1e-3);
    world.Restart(3600);
    EXPECT_FLOAT_EQ(Used(), 0);
}

}  // namespace
