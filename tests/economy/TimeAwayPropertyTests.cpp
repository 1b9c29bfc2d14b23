// Time away, as a property: for random saves (contract and sweets, bought levels, staff settings, hired
// transport, the accident that comes) and absences from seconds to weeks, what the return pays is the
// production model's closed form over the absence, held at the offline cap, at the away ratio.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "src/economy/ProductionModel.h"
#include "tests/economy/EconomyWorld.h"

namespace {

using Caramora::CRDataTypes;
using Caramora::ProductionInputs;
using Caramora::ProductionModel;
using IT = Caramora::StaffManagementData::IncrementType;
using economy_tests::EconomyWorld;

constexpr int kCases = 24;

// A random save written into the running profile; the inputs it means, as the formulas read them.
ProductionInputs RandomSave(EconomyWorld& world, std::mt19937& rng) {
    Caramora::PlayerState& state = world.Profile().State();
    auto& data = world.Data();
    ProductionInputs in;
    in.baseRop = world.GameVar("UID_BASE_RATE_OF_PRODUCTION");
    in.baseSv = world.GameVar("UID_BASE_SWEET_VALUE");
    in.exportTax = world.GameVar("UID_TRANSPORT_EXPORT_LIMIT_TAX");
    in.awayRopRatio = world.GameVar("UID_MONEY_EARNED_AWAY_ROP_RATIO");
    in.hasExportLimit = true;
    const auto& sweets = data.GetSweets();
    state.contractIndex = std::uniform_int_distribution<int>(0, 20)(rng);
    state.selectedSweetUids.clear();
    for (int i = 0; i <= state.contractIndex; ++i) {
        const auto& sweet = sweets[std::uniform_int_distribution<std::size_t>(0, sweets.size() - 1)(rng)];
        state.selectedSweetUids.push_back(sweet.Uid());
        in.contractRop += sweet.RopIncrease();
        in.contractSv += sweet.SvIncrease();
    }
    state.purchaseHistory.clear();
    std::lognormal_distribution<double> gain(std::log(50.0), 3.0);
    for (int n = std::uniform_int_distribution<int>(0, 30)(rng); n > 0; --n) {
        const bool rop = rng() % 2 == 0;
        const double delta = gain(rng);
        state.purchaseHistory.push_back(
            {"UID_DISPENSER", 1, Caramora::Rarity::COMMON, 0, 0,
             rop ? CRDataTypes::eModifierTypes::RATE_OF_PRODUCTION : CRDataTypes::eModifierTypes::SWEET_VALUE,
             delta, delta, true});
        (rop ? in.upgradeRop : in.upgradeSv) += delta;
    }
    state.staffIncrements.clear();
    for (const auto& row : data.GetCopyOfStaffManagementData())
        state.staffIncrements[row.m_uid] = std::uniform_int_distribution<int>(0, 5)(rng);
    state.transportHires.clear();
    const auto farAway = eng::DateTime::FromUnixSeconds(4e9, eng::DateTimeKind::Utc);
    for (int n = std::uniform_int_distribution<int>(0, 4)(rng); n > 0; --n) {
        const double capacity = gain(rng);
        state.transportHires.push_back({"UID_TRUCK1", 1, capacity, farAway});
        in.exportLimit += capacity;
    }
    return in;
}

TEST(TimeAway, TheReturnPaysTheClosedFormOverTheCappedAbsence) {
    std::mt19937 rng(20270104);
    // Seconds to weeks, log-uniform, so both sides of the cap come up often.
    std::uniform_real_distribution<double> logAway(std::log(2.0), std::log(3.0 * 7 * 86400));
    EconomyWorld world;
    const int cap = static_cast<int>(world.GameVar("UID_MAX_OFFLINE_MONEY_TIME"));
    int capped = 0;
    for (int c = 0; c < kCases; ++c) {
        ProductionInputs in = RandomSave(world, rng);
        const double away = std::floor(std::exp(logAway(rng)));
        world.Restart(away);
        const int paidFor = std::min(cap, world.Profile().GetTimeElapsedFromSave());
        capped += world.Profile().GetTimeElapsedFromSave() > cap;
        ASSERT_NEAR(world.Profile().GetTimeElapsedFromSave(), away, 1) << "case " << c;
        in.staffSv = world.Staff().CalculateModifier(IT::SWEET_VALUE);
        const auto& accident = world.Accidents().GetCurrentAccident();
        in.accidentActive = world.Accidents().IsAccidentActive();
        in.accidentModifierPercent = accident.BaseProductionModifierPercentage();
        const double expected = ProductionModel::EarnedWhileAway(in, paidFor, &accident);
        const double paid = world.Wallet().GetMoneyEarnedWhileAway();
        ASSERT_GT(expected, 0) << "case " << c;
        EXPECT_NEAR(paid, expected, 1e-9 * expected) << "case " << c << ": " << away << " s away";
    }
    EXPECT_GT(capped, 0);
    EXPECT_LT(capped, kCases);
}

}  // namespace
