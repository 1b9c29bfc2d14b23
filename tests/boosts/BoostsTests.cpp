#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "src/boosts/AutoTapRadialTimer.h"
#include "src/boosts/BoostRadialTimer.h"
#include "src/economy/GameCalculations.h"
#include "tests/economy/EconomyWorld.h"

namespace {

using Caramora::GameCalculations;
using Caramora::TapController;
using economy_tests::EconomyWorld;

// The member order matters: `boosts` is bound from `world`, so the world must be built first, and
// `log` is destroyed before the world goes.
class BoostsTest : public ::testing::Test {
protected:
    EconomyWorld world;
    Caramora::BoostsManager& boosts = world.Boosts();
    eng::CapturingLogSink log;
};

TEST_F(BoostsTest, DoubleProductionRunsCoolsDownAndReturnsToIdle) {
    world.Frames(1);
    const double idle = TapController::GetCurrentCashRatePerSecond();
    boosts.BoostDoubleProductionForXSeconds(2, 3);
    world.Frames(1);
    EXPECT_TRUE(boosts.GetProductionActive());
    // The boosted rate must equal what one second earns at a multiplier of 2.
    EXPECT_DOUBLE_EQ(TapController::GetCurrentCashRatePerSecond(),
                     GameCalculations::CalculateMoneyEarnedWithTime(1.0f, 2.0f, false));
    EXPECT_GT(TapController::GetCurrentCashRatePerSecond(), idle);
    // With the frame already run this makes 121, one past the 2 seconds of the boost, so the
    // cooldown has begun.
    world.Frames(120);
    EXPECT_FALSE(boosts.GetProductionActive());
    EXPECT_TRUE(boosts.GetProductionCooldownStatus());
    // A boost that isn't running reports a negative share, which tells it apart from one that has
    // just reached 0.
    EXPECT_LT(boosts.GetBoostProductionPercentageTimeRemaining(), 0);
    EXPECT_DOUBLE_EQ(TapController::GetCurrentCashRatePerSecond(), idle);
    world.Frames(3 * 60 + 2);
    EXPECT_FALSE(boosts.GetProductionCooldownStatus());
}

TEST_F(BoostsTest, StartingABusyBoostChangesNothing) {
    boosts.BoostDoubleProductionForXSeconds(10, 10);
    boosts.BoostDoubleProductionForXSeconds(99, 99);
    EXPECT_DOUBLE_EQ(boosts.GetBoostProductionMaxTimer(), 10);
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Error, "Attempting to boost double production, shouldn't reach here"));
    boosts.BoostAutoTapsForXSeconds(4, 1, 100);
    // 70 frames outlast the 1 second of tapping but not the 100 seconds of cooldown, so the next
    // start is refused for cooling down, not for running.
    world.Frames(70);
    ASSERT_TRUE(boosts.GetAutoTapCooldownStatus());
    boosts.BoostAutoTapsForXSeconds(8, 50, 1);
    EXPECT_FALSE(boosts.GetAutoTapActive());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Attempting to boost auto tap, shouldn't reach here"));
}

TEST_F(BoostsTest, AutoTapCreditsTapsAndSendsASweetEveryQuarterSecond) {
    boosts.BoostAutoTapsForXSeconds(4, 2, 5);
    world.Frames(1);
    EXPECT_FLOAT_EQ(boosts.GetAutoTapCountForFrame(), 4.0f / 60.0f);
    // The timer starts full, so the first sweet goes out at once.
    EXPECT_EQ(world.Spawner().spawned, 1);
    // Sweets go out around frames 1, 16, 31 and 46. The fifth is due near frame 61, just after
    // this stop.
    world.Frames(59);
    EXPECT_EQ(world.Spawner().spawned, 4);
    // Auto taps drain the storage like steady tapping: 4 taps a second, one unit each.
    EXPECT_NEAR(TapController::GetTapTotalAmount(), 4.0f, 0.01f);
    EXPECT_GT(world.Tap().GetAdditionalPowerRatio(), 0);
    world.Frames(62);
    EXPECT_FALSE(boosts.GetAutoTapActive());
    EXPECT_FLOAT_EQ(boosts.GetAutoTapCountForFrame(), 0);
    EXPECT_LT(boosts.GetAutoTapPercentageTimeRemaining(), 0);
}

TEST_F(BoostsTest, AWarpPaysItsSecondsOnceARun) {
    auto& wallet = world.Wallet();
    double before = wallet.GetCurrentStandardCurrencyAmount();
    boosts.BoostWarpXSeconds(0, 0);
    EXPECT_DOUBLE_EQ(wallet.GetCurrentStandardCurrencyAmount(), before);
    EXPECT_TRUE(boosts.GetWarpCooldownStatus());
    // Its cooldown lasts the run and shows no progress, unlike the other boosts' cooldowns.
    world.Frames(60, 1.0);
    EXPECT_DOUBLE_EQ(boosts.GetWarpCooldownPercentageRemaining(), 0);
    before = wallet.GetCurrentStandardCurrencyAmount();
    boosts.BoostWarpXSeconds(600, 0);
    EXPECT_DOUBLE_EQ(wallet.GetCurrentStandardCurrencyAmount(), before);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Attempting to boost warp, shouldn't reach here"));
    world.Restart(1);
    before = world.Wallet().GetCurrentStandardCurrencyAmount();
    world.Boosts().BoostWarpXSeconds(600, 0);
    EXPECT_DOUBLE_EQ(world.Wallet().GetCurrentStandardCurrencyAmount(),
                     before + GameCalculations::CalculateMoneyEarnedWithTime(600.0f, 1.0f, false));
}

// Builds a timer with its fill image under its background, so hiding the background hides both. An
// active scene must exist, since its pointer is used unchecked.
template <class Timer>
Timer& MakeTimer() {
    eng::Object& root = eng::Runtime::Get().Scenes().ActiveScene()->CreateObject("Timer");
    auto& timer = root.AddComponent<Timer>();
    eng::Object& back = root.CreateChild("Background");
    timer.m_background = &back.template AddComponent<eng::ui::Image>();
    timer.m_radialFill = &back.CreateChild("Fill").template AddComponent<eng::ui::Image>();
    return timer;
}

TEST_F(BoostsTest, RadialTimersShowOnlyWhileTheirBoostRuns) {
    auto& production = MakeTimer<Caramora::BoostRadialTimer>();
    auto& autoTap = MakeTimer<Caramora::AutoTapRadialTimer>();
    world.Frames(1);
    EXPECT_FALSE(production.m_background->gameObject().ActiveSelf());
    EXPECT_FALSE(autoTap.m_background->gameObject().ActiveSelf());
    boosts.BoostDoubleProductionForXSeconds(4, 1);
    boosts.BoostAutoTapsForXSeconds(2, 4, 1);
    world.Frames(60);
    EXPECT_TRUE(production.m_background->gameObject().ActiveSelf());
    // 60 of 240 frames are gone, leaving 180 / 240 = 0.75. The tolerance of 0.02 allows for almost
    // five frames of lag.
    EXPECT_NEAR(production.m_radialFill->fillAmount, 0.75f, 0.02f);
    EXPECT_NEAR(autoTap.m_radialFill->fillAmount, 0.75f, 0.02f);
    world.Frames(200);
    EXPECT_FALSE(production.m_background->gameObject().ActiveSelf());
    EXPECT_FALSE(autoTap.m_background->gameObject().ActiveSelf());
}

}  // namespace
