#include <gtest/gtest.h>

#include <limits>

#include "src/economy/GameCalculations.h"
#include "src/economy/ProductionModel.h"
#include "tests/common/BoughtValues.h"
#include "tests/economy/EconomyWorld.h"

namespace {

using Caramora::EmoteRopEffect;
using Caramora::GameCalculations;
using IT = Caramora::StaffManagementData::IncrementType;
using Emotion = EmoteRopEffect::Emotion;
using economy_tests::EconomyWorld;
using economy_tests::StaffRecord;

// The test framework creates a new fixture for each test, so upgrades and staff records do not
// carry over. Static state is not covered by this and has to be put back by hand.
class GameCalculationsTest : public ::testing::Test {
protected:
    EconomyWorld world;
    double BaseRop() const { return world.GameVar("UID_BASE_RATE_OF_PRODUCTION"); }
    double BaseSv() const { return world.GameVar("UID_BASE_SWEET_VALUE"); }
    double Tax() const { return world.GameVar("UID_TRANSPORT_EXPORT_LIMIT_TAX"); }
    double Limit() { return world.Profile().GetTransportExportLimit(); }
    // Sets the upgrade ROP so that the bare factory makes exactly `rop`.
    void FactoryRop(double rop) {
        // Adding the difference to the current rate lets a test call this repeatedly: going from
        // limit to limit + 10 adds 10, not the whole amount again.
        testing_support::AddRateOfProduction(world.Profile(),
                                             rop - GameCalculations::CalculateFactoryROP(1.0f));
    }
};

TEST_F(GameCalculationsTest, ABareFactoryIsTheBaseGameVariables) {
    EXPECT_DOUBLE_EQ(GameCalculations::CalculateFactoryROP(1.0f), BaseRop());
    EXPECT_DOUBLE_EQ(GameCalculations::CalculateCombinedSweetValue(), BaseSv());
    EXPECT_DOUBLE_EQ(GameCalculations::CalculateAbsoluteBaseMoney(3.0f), BaseRop() * BaseSv() * 3);
    testing_support::AddRateOfProduction(world.Profile(), 4);
    testing_support::AddSweetValue(world.Profile(), 2);
    // The multiplier applies to the base and the upgrade together: (base + 4) * 2, not base * 2 +
    // 4.
    EXPECT_DOUBLE_EQ(GameCalculations::CalculateFactoryROP(2.0f), (BaseRop() + 4) * 2);
    EXPECT_DOUBLE_EQ(GameCalculations::CalculateCombinedSweetValue(), BaseSv() + 2);
}

TEST_F(GameCalculationsTest, TheFinalRateNeverFallsBelowOne) {
    EXPECT_DOUBLE_EQ(GameCalculations::CalculateFinalRateOfProduction(0.0f, false), 1.0);
    // The floor reaches the income too: with a multiplier of 0 a rate of 1 is still paid, which
    // earns one final sweet value.
    EXPECT_DOUBLE_EQ(GameCalculations::CalculateMoneyEarnedWithTime(1.0f, 0.0f, false),
                     GameCalculations::CalculateFinalSweetValue());
}

TEST_F(GameCalculationsTest, OnlyTheExcessOverTheExportLimitIsTaxed) {
    const double limit = Limit();
    // A limit above 1 keeps the lower bound of the rate from hiding the result.
    ASSERT_GT(limit, 1);
    FactoryRop(limit);
    EXPECT_DOUBLE_EQ(GameCalculations::CalculateFinalRateOfProduction(1.0f, true), limit);
    FactoryRop(limit + 10);
    // With a tax of 0.2, for example, the 10 above the limit would lose 2 and the rate would end
    // at limit + 8.
    EXPECT_DOUBLE_EQ(GameCalculations::CalculateFinalRateOfProduction(1.0f, true), (limit + 10) - 10 * Tax());
}

// The running value starts at the staff modifier, and each active mood is applied to it in list
// order. A mood that meets a value of the opposite sign resets it to 0 instead of adding to it, so
// the order matters.
TEST(CombineRopModifier, FoldsStaffAndMoodsInOrder) {
    struct Case {
        const char* name;
        float staff, bonus;
        std::vector<EmoteRopEffect> emotes;
        float expected;
    };
    // With a bonus of 1 a gain of 0.1 counts double, as 0.2. The lower bound of -0.99 leaves 1 %
    // of the rate. The moods that must be ignored carry a 5, so that counting one by mistake would
    // show at once.
    const std::vector<Case> cases = {
        {"staff alone", 0.25f, 0, {}, 0.25f},
        {"held at -0.99", -3.0f, 0, {}, -0.99f},
        {"happy cancels a negative setting", -0.5f, 0, {{true, Emotion::Happy, 0.1f}}, 0},
        {"angry cancels a positive setting", 0.5f, 0, {{true, Emotion::Angry, 0.1f}}, 0},
        {"moods add in order", 0, 0, {{true, Emotion::Happy, 0.1f}, {true, Emotion::Happy, 0.2f}}, 0.3f},
        {"an angry worker after a happy one",
         0,
         0,
         {{true, Emotion::Happy, 0.3f}, {true, Emotion::Angry, 0.1f}},
         0},
        {"bonus strength scales the gain", 0, 1.0f, {{true, Emotion::Happy, 0.1f}}, 0.2f},
        {"unused and idle moods change nothing",
         0.2f,
         0,
         {{false, Emotion::Happy, 5}, {true, Emotion::ReadyToGo, 5}, {true, Emotion::Cooldown, 5}},
         0.2f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Caramora::ProductionModel::CombineRopModifier(c.staff, c.bonus, c.emotes), c.expected)
            << c.name;
}

TEST_F(GameCalculationsTest, StaffCutsAreHeldAtOnePercentOfTheFactory) {
    FactoryRop(1000);
    const double limit = Limit();
    ASSERT_GT(limit, 10);
    // Repeats the tax rule, so the expected values hold whether the limit lies above or below
    // 1000.
    const auto taxed = [&](double rop) { return rop > limit ? rop - (rop - limit) * Tax() : rop; };
    // -0.5 x 4 = -2 is held at -0.99: 1 % of the factory, which is under the export limit.
    world.UseStaff({StaffRecord("A", IT::RATE_OF_PRODUCTION, -0.5f)}, {{"A", 4}});
    EXPECT_NEAR(GameCalculations::CalculateFinalRateOfProduction(1.0f, false), 10, 1e-4);
    // Passing true leaves the staff modifier out, so the full 1000 counts, less the tax.
    EXPECT_DOUBLE_EQ(GameCalculations::CalculateFinalRateOfProduction(1.0f, true), taxed(1000));
    world.UseStaff({StaffRecord("A", IT::RATE_OF_PRODUCTION, 0.1f)}, {{"A", -2}});
    // A negative count turns the gain into a cut: 0.1 x -2 = -0.2 leaves 800 of 1000.
    EXPECT_NEAR(GameCalculations::CalculateFinalRateOfProduction(1.0f, false), taxed(800), 1e-3);
}

TEST_F(GameCalculationsTest, TheStaffSweetValueModifierAlwaysCounts) {
    world.UseStaff({StaffRecord("A", IT::SWEET_VALUE, 0.1f)}, {{"A", 3}});
    // 0.1 x 3 adds 30 %. The tolerance is there because the step is stored as a float.
    EXPECT_NEAR(GameCalculations::CalculateFinalSweetValue(), BaseSv() * 1.3, 1e-6);
}

TEST_F(GameCalculationsTest, TapRecoveryHasAFloor) {
    eng::CapturingLogSink log;
    world.UseStaff({StaffRecord("A", IT::PRODUCTION_BOOST_COOLDOWN, 0.25f)}, {{"A", 2}});
    // 0.25 x 2 halves the recovery from 8 to 4. Below, 0.5 x 2 would take it to 0, so the floor of
    // 0.01 applies and an error is logged.
    EXPECT_FLOAT_EQ(GameCalculations::CalculateTapRecoveryPerSecond(8.0f), 4.0f);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    world.UseStaff({StaffRecord("A", IT::PRODUCTION_BOOST_COOLDOWN, 0.5f)}, {{"A", 2}});
    EXPECT_FLOAT_EQ(GameCalculations::CalculateTapRecoveryPerSecond(8.0f), 0.01f);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Recovery Rate is Too Low, rebalance plz"));
}

TEST_F(GameCalculationsTest, AnActiveAccidentCutsTheRate) {
    // Staying within the export limit keeps the tax out, so the accident alone explains the
    // change.
    FactoryRop(std::min(100.0, Limit()));
    const double before = GameCalculations::CalculateFinalRateOfProduction(1.0f, true);
    const double cut = world.Accidents().GetCurrentAccident().BaseProductionModifierPercentage();
    Caramora::AccidentManager::m_IsAccidentActive = true;
    EXPECT_DOUBLE_EQ(GameCalculations::CalculateFinalRateOfProduction(1.0f, true), before * (1 - cut * 0.01));
    // The flag is static and would outlive this world, leaving later tests with an active
    // accident. EXPECT does not end the test on failure, so this line is reached.
    Caramora::AccidentManager::m_IsAccidentActive = false;
}

TEST_F(GameCalculationsTest, TimeAwaySplitsAtThePendingAccidentsResolveTime) {
    FactoryRop(std::min(50.0, Limit()));
    const Caramora::AccidentDataTypes accident = world.Accidents().GetCurrentAccident();
    const int resolve = accident.AutoResolveTime();
    const double sv = GameCalculations::CalculateFinalSweetValue();
    const double away = GameCalculations::CalculateFinalRateOfProduction(
        world.GameVar("UID_MONEY_EARNED_AWAY_ROP_RATIO"), true);
    const double hit = GameCalculations::CalculateFinalRateOfProduction(
        static_cast<float>(accident.BaseProductionModifierPercentage()) * 0.01f, true);
    EXPECT_DOUBLE_EQ(GameCalculations::CalculateMoneyEarnedWhileAway(0), 0);
    EXPECT_DOUBLE_EQ(GameCalculations::CalculateMoneyEarnedWhileAway(-30), 0);
    EXPECT_DOUBLE_EQ(GameCalculations::CalculateMoneyEarnedWhileAway(resolve), away * sv * resolve);
    // Beyond the resolve time the absence has two rates. With a resolve time of 600, 700 seconds
    // pay 600 at the accident's rate and 100 at the normal away rate, while exactly 600 are paid
    // wholly at the away rate.
    EXPECT_DOUBLE_EQ(GameCalculations::CalculateMoneyEarnedWhileAway(resolve + 100),
                     hit * sv * resolve + away * sv * 100);
}

}  // namespace

// Payback: the price over what one more upgrade adds per second at power 1, through every effect the
// income goes through (here the export limit's tax on production above what transport carries).
TEST(ProductionModelPayback, ThePriceOverTheIncomeTheUpgradeAdds) {
    using Modifier = Caramora::CRDataTypes::eModifierTypes;
    using Caramora::ProductionModel;
    Caramora::ProductionInputs in;
    in.baseRop = 10;
    in.baseSv = 2;
    in.hasExportLimit = true;
    in.exportLimit = 12;
    in.exportTax = 0.5f;
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* label;
        Modifier type;
        double delta;
        double price;
        double expected;
    } cases[] = {
        // Income 10 x 2 = 20 a second; SV +1 adds 10.
        {"sweet value", Modifier::SWEET_VALUE, 1, 100, 10},
        // ROP 10 -> 12 reaches the limit untaxed: +2 sweets worth 2 each.
        {"rate up to the limit", Modifier::RATE_OF_PRODUCTION, 2, 40, 10},
        // ROP 10 -> 14: 2 of the 4 above the limit are taxed by half, so +3 sweets.
        {"rate past the limit", Modifier::RATE_OF_PRODUCTION, 4, 60, 10},
        // Transport while production stays under the limit adds nothing.
        {"transport not needed", Modifier::INCREASE_TRANSPORT_CAPACITY, 8, 500, inf},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ProductionModel::PaybackSeconds(in, c.type, c.delta, c.price), c.expected)
            << c.label;
    in.upgradeRop = 6;  // ROP 16 against a limit of 12: 2 sweets a second lost to the tax
    EXPECT_DOUBLE_EQ(ProductionModel::PaybackSeconds(in, Modifier::INCREASE_TRANSPORT_CAPACITY, 4, 40), 10);
}
