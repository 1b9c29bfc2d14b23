/*
 * Checks the wallet inside a booted economy: payments and their statistics, the texts for amounts,
 * pay for time away and the balance across restarts. Each test builds its own EconomyWorld, and
 * expected values come from baselines read beforehand, from the data tables or from a worked
 * example. Restart() replaces the managers, so the wallet has to be fetched again through
 * world.Wallet() afterwards, as the restart tests do.
 */
#include <gtest/gtest.h>

#include "src/economy/GameCalculations.h"
#include "tests/economy/EconomyWorld.h"

namespace {

using economy_tests::EconomyWorld;

TEST(CurrencyManager, PaymentsMoveTheBalanceAndTheLifetimeStatistics) {
    EconomyWorld world;
    auto& wallet = world.Wallet();
    auto& stats = world.Stats();
    // Baselines keep the checks independent of the starting money and of what the statistics hold
    // after booting.
    const double start = wallet.GetCurrentStandardCurrencyAmount();
    const double earned = stats.GetLifeTimeStandardCurrencyEarned();
    const double spent = stats.GetLifeTimeStandardCurrencySpent();
    wallet.ModifyStandardCurrency(250);
    wallet.ModifyStandardCurrency(-100);
    // A zero payment must move none of the three figures: the totals below are those of 250 and
    // -100 alone.
    wallet.ModifyStandardCurrency(0);
    EXPECT_DOUBLE_EQ(wallet.GetCurrentStandardCurrencyAmount(), start + 150);
    EXPECT_DOUBLE_EQ(stats.GetLifeTimeStandardCurrencyEarned(), earned + 250);
    EXPECT_DOUBLE_EQ(stats.GetLifeTimeStandardCurrencySpent(), spent + 100);
    // Nothing stops spending below zero: the callers test the price first.
    wallet.ModifyStandardCurrency(-1e9);
    EXPECT_LT(wallet.GetCurrentStandardCurrencyAmount(), 0);
}

TEST(CurrencyManager, AFirstRunStartsWithTheStartingMoneyAndNothingEarnedAway) {
    EconomyWorld world;
    EXPECT_DOUBLE_EQ(world.Wallet().GetCurrentStandardCurrencyAmount(),
                     Caramora::ProfileManager::kStartingMoney);
    EXPECT_DOUBLE_EQ(world.Wallet().GetMoneyEarnedWhileAway(), 0);
}

TEST(CurrencyManager, NotationsOfTheWorkedExample) {
    EconomyWorld world;
    const auto& w = world.Wallet();
    struct Case {
        double value;
        const char *shortForm, *longForm, *compact;
    };
    // The scaled number is cut to a width, not rounded to it. 123'456'789 becomes 123.457 with
    // three decimals, which leaves "123.4" in five characters and "123.45" in six; the compact
    // form starts from 123.456789 and keeps "123".
    for (const Case& c : std::vector<Case>{{1'000'000, "1.000\u00A0M", "1.000\u00A0M", "1\u00A0M"},
                                           {1'234'567, "1.235\u00A0M", "1.235\u00A0M", "1.2\u00A0M"},
                                           {12'500'000, "12.50\u00A0M", "12.500\u00A0M", "12\u00A0M"},
                                           {123'456'789, "123.4\u00A0M", "123.45\u00A0M", "123\u00A0M"}}) {
        EXPECT_EQ(w.ConvertCurrencyToStringShortID(c.value), c.shortForm) << c.value;
        EXPECT_EQ(w.ConvertCurrencyToStringLongID(c.value), c.longForm) << c.value;
        EXPECT_EQ(w.ConvertCurrencyToStringWithGFormat(c.value), c.compact) << c.value;
    }
}

TEST(CurrencyManager, NotationEdges) {
    EconomyWorld world;
    const auto& w = world.Wallet();
    const auto& bands = world.Data().GetCopyCurrencyValues();
    const auto& tags = world.Data().GetCopyCurrencyShortIDs();
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(w.ConvertCurrencyToStringShortID(999.5), "999.5");
    EXPECT_EQ(w.ConvertCurrencyToStringShortID(12.3456), "12.34");
    // A negative amount gets no band, so "-1,234.500" is cut to five characters with the sign and
    // the comma counted.
    EXPECT_EQ(w.ConvertCurrencyToStringShortID(-1234.5), "-1,23");
    EXPECT_EQ(w.ConvertCurrencyToStringShortID(bands[1]), "1.000\u00A0" + tags[1]);
    EXPECT_EQ(w.ConvertCurrencyToStringShortID(bands.back() * 1000), "1,000\u00A0" + tags.back());
    EXPECT_EQ(w.GetCurrencyNotationForValue(bands[0] - 1), "");
    EXPECT_EQ(w.GetCurrencyNotationForValue(bands[0]), tags[0]);
    EXPECT_EQ(w.ConvertPercentToStringShortID(1'234'567), w.ConvertCurrencyToStringShortID(1'234'567));
    // 1500 falls in the first band and shows as 1.5 of it; the rate suffix follows the tag.
    EXPECT_EQ(w.ConvertCurrencyRateToString(1500), "1.500\u00A0" + tags[0] + " /s");
    EXPECT_EQ(w.ConvertCurrencyToStringWithNoDecimals(1234567.5), "1,234,568");
}

TEST(CurrencyManager, TimeAwayIsPaidForAtMostTheOfflineCap) {
    EconomyWorld world;
    const int cap = static_cast<int>(world.GameVar("UID_MAX_OFFLINE_MONEY_TIME"));
    // The absence exceeds the cap by 5000 seconds, so pay for the full time would differ from the
    // expected amount.
    world.Restart(cap + 5000.0);
    ASSERT_GT(world.Profile().GetTimeElapsedFromSave(), cap);
    EXPECT_DOUBLE_EQ(world.Wallet().GetMoneyEarnedWhileAway(),
                     Caramora::GameCalculations::CalculateMoneyEarnedWhileAway(cap));
    EXPECT_GT(world.Wallet().GetMoneyEarnedWhileAway(), 0);
    EXPECT_EQ(world.Wallet().GetCurrencyEarnedWhileAwayAsShortString(),
              world.Wallet().ConvertCurrencyToStringShortID(world.Wallet().GetMoneyEarnedWhileAway()));
}

TEST(CurrencyManager, TheBalanceSurvivesARestart) {
    EconomyWorld world;
    world.Wallet().ModifyStandardCurrency(1234);
    const double balance = world.Wallet().GetCurrentStandardCurrencyAmount();
    world.Restart(10);
    // Equality also shows that booting does not add the pay for the absence to the balance by
    // itself.
    EXPECT_DOUBLE_EQ(world.Wallet().GetCurrentStandardCurrencyAmount(), balance);
    // A save before the boot has finished keeps the money too: there is no second copy to hand over.
    world.Restart(10, false);
    EXPECT_DOUBLE_EQ(world.Wallet().GetCurrentStandardCurrencyAmount(), balance);
    // This call saves the run that stopped before "PreloaderFinished", so the early save is read
    // back here.
    world.Restart(10);
    EXPECT_DOUBLE_EQ(world.Wallet().GetCurrentStandardCurrencyAmount(), balance);
}

}  // namespace
