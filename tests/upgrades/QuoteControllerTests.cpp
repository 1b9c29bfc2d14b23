// The quote sets: reproducible contents, refreshes, tutorial quotes and the table guards.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "src/upgrades/UpgradeQuoteController.h"
#include "tests/persistence/ProfileWorld.h"

namespace {

using Caramora::Rarity;
using Caramora::UpgradeQuoteController;
using persistence_tests::ProfileWorld;
using Quote = UpgradeQuoteController::GeneratedUpgrade::GeneratedQuote;

// A set's quotes in a fixed order, since the order on screen is random.
std::vector<Quote> Sorted(const UpgradeQuoteController::GeneratedUpgrade& set) {
    // The set is copied, so sorting leaves the stored quotes as they are. Price is the sole key:
    // two quotes with equal prices may come out in either order.
    std::vector<Quote> q(set.m_GeneratedQuotes.begin(), set.m_GeneratedQuotes.end());
    std::sort(q.begin(), q.end(), [](const Quote& a, const Quote& b) { return a.price < b.price; });
    return q;
}

// A multiset ignores the order of the quotes but keeps repeats, so two rares and one rare do not
// compare equal.
std::multiset<Rarity> Rarities(const UpgradeQuoteController::GeneratedUpgrade& set) {
    std::multiset<Rarity> r;
    for (const Quote& q : set.m_GeneratedQuotes) r.insert(q.quoteRarity);
    return r;
}

// The controller is built from the state and a callback that reads `tutorial` at the moment it is
// called, so a test can flip the flag halfway through. Members are initialised in the order they
// are declared, so the world, the state and the flag have to stay above the controller.
class QuoteTest : public ::testing::Test {
protected:
    // The lookup result is dereferenced without a check, so the uid has to be one the catalogue
    // holds.
    const Caramora::CaramoraUpgradesSet& Line(const char* uid) {
        return *world.Data().GetCopyFactoryUpgradeForUID(uid);
    }
    ProfileWorld world{false};
    // A player state with just a seed: each controller works on its own.
    static Caramora::PlayerState Seeded(std::int32_t seed) {
        Caramora::PlayerState state;
        state.playerSeed = seed;
        return state;
    }
    Caramora::PlayerState state = Seeded(424242);
    bool tutorial = false;
    UpgradeQuoteController controller{state, [this] { return tutorial; }};
};

// Leaves the game's random sequence where its next draw of 1 to 99 is `roll`.
void NextRollIs(int roll) {
    for (std::int32_t seed = 0;; ++seed) {
        eng::Random::InitState(seed);
        if (eng::Random::Range(1, 100) != roll) continue;
        eng::Random::InitState(seed);
        return;
    }
}

// A row is picked while the running sum of the chances is above the roll: with chances 10, 30 and 60, the
// rolls 1-9 pick the first, 10-39 the second and 40-99 the third.
TEST_F(QuoteTest, TheValueRowIsTheFirstWhoseRunningSumPassesTheRoll) {
    Caramora::QuoteTypesData table;
    for (const float chance : {10.0f, 30.0f, 60.0f}) {
        Caramora::QuoteTypesData::QuoteTypesValue row;
        row.m_SpawnChance = chance;
        table.m_quoteTypesValuesList.push_back(row);
    }
    const std::pair<int, int> cases[] = {{1, 0}, {9, 0}, {10, 1}, {39, 1}, {40, 2}, {99, 2}};
    for (const auto& [roll, expected] : cases) {
        NextRollIs(roll);
        const auto* picked = UpgradeQuoteController::GetRandomQuoteValue(table);
        ASSERT_NE(picked, nullptr) << "roll " << roll;
        EXPECT_EQ(picked - table.m_quoteTypesValuesList.data(), expected) << "roll " << roll;
    }
}

// A second controller with its own state but the same seed must draw the same set, which shows
// that nothing else in the first controller's state feeds the draw. Raising the seed by one is
// enough to change it. The set made from level 4 carries level 5, the level a purchase would lead
// to.
TEST_F(QuoteTest, TheSameSeedUidLevelAndRefreshGiveTheSameQuotes) {
    const auto a = controller.GenerateQuotesForUID(Line("UID_MIXER"), 4);
    Caramora::PlayerState same = Seeded(state.playerSeed);
    UpgradeQuoteController other{same};
    const auto b = other.GenerateQuotesForUID(Line("UID_MIXER"), 4);
    EXPECT_EQ(Sorted(a), Sorted(b));
    EXPECT_EQ(a.m_UpgradeLevel, 5);
    Caramora::PlayerState next = Seeded(state.playerSeed + 1);
    UpgradeQuoteController reseeded{next};
    EXPECT_NE(Sorted(reseeded.GenerateQuotesForUID(Line("UID_MIXER"), 4)), Sorted(a));
}

// The random part of a quote is recovered from its price and must reappear in both gains. With a
// cost of 100 and a cost modifier of 2, a price of 220 gives a ratio of 1.1, so the gain has to be
// 1.1 times the level's gain times the gain modifier. Twenty refresh counts give the draw many
// chances to hit different rarities.
TEST_F(QuoteTest, PriceGainAndValueScaleTogether) {
    const auto& line = Line("UID_DISPENSER");
    const auto& values = world.Data().GetCopyQuoteTypesData().m_quoteTypesValuesList;
    for (int refresh = 0; refresh < 20; ++refresh) {
        UpgradeQuoteController::GeneratedUpgrade set;
        set.m_RefreshCount = refresh;
        controller.GenerateQuotes(line, 2, set, false);
        for (const Quote& q : set.m_GeneratedQuotes) {
            // The rarity doubles as the row index into the values table, so the order of the enum
            // and of the rows must agree.
            const auto& row = values[static_cast<std::size_t>(q.quoteRarity)];
            const double ratio = q.price / (line.GetCost(2) * row.m_costMod);
            EXPECT_NEAR(q.modifiedDeltaValue,
                        ratio * line.GetDeltaValueForSingularUpgrade(2) * row.m_deltaMod, 1e-6);
            EXPECT_NEAR(q.modifiedFactoryValue,
                        ratio * line.GetFactoryValueForSingularUpgrade(2) * row.m_deltaMod, 1e-6);
            EXPECT_EQ(q.efficiencyScore, row.m_QuoteScore);
            EXPECT_EQ(q.modifierType, Caramora::CRDataTypes::eModifierTypes::RATE_OF_PRODUCTION);
        }
    }
}

// The steps build on each other: a set must exist before it can be refreshed, and the refresh is
// what takes the count from 0 to 1. Refreshing a line that has no set returns null. Removing the
// set, as a purchase does, is what lets level 1 start again at count 0.
TEST_F(QuoteTest, RefreshRaisesTheCountAndAPurchaseStartsTheNextLevelAtZero) {
    controller.GenerateQuotesForUID(Line("UID_MIXER"), 0);
    // Sorted copies the quotes here, before the refresh, so there is something old to compare
    // with.
    const auto before = Sorted(*controller.GetGeneratedQuoteByUID("UID_MIXER"));
    controller.RefreshQuotes(Line("UID_MIXER"));
    EXPECT_EQ(controller.GetGeneratedQuoteByUID("UID_MIXER")->m_RefreshCount, 1);
    EXPECT_NE(Sorted(*controller.GetGeneratedQuoteByUID("UID_MIXER")), before);
    EXPECT_EQ(controller.RefreshQuotes(Line("UID_BOILER")), nullptr);
    controller.RemoveQuotesFromProfile("UID_MIXER");
    EXPECT_FALSE(controller.DoesGeneratedQuoteExist("UID_MIXER"));
    EXPECT_EQ(controller.GenerateQuotesForUID(Line("UID_MIXER"), 1).m_RefreshCount, 0);
}

TEST_F(QuoteTest, SizeRowsBeyondTheSecondAreNeverDrawn) {
    // The new row lands at index 2 or higher, and the loop then checks that 40 different refresh
    // counts never pick it.
    world.Data().GetCopyQuoteTypesData().m_quoteTypesSizeList.push_back({"HUGE", 50, 60});
    for (int refresh = 0; refresh < 40; ++refresh) {
        UpgradeQuoteController::GeneratedUpgrade set;
        set.m_RefreshCount = refresh;
        controller.GenerateQuotes(Line("UID_BOILER"), 1, set, false);
        for (const Quote& q : set.m_GeneratedQuotes) EXPECT_LT(q.quoteSize, 2);
    }
}

// With the tutorial on, level 0 of these two lines has fixed rarities, a different trio for each.
// Another line at level 0 must match a controller that was given no tutorial callback at all.
TEST_F(QuoteTest, TutorialQuotesOnlyForTheFirstLevelOfTheTwoFirstLines) {
    tutorial = true;
    EXPECT_EQ(Rarities(controller.GenerateQuotesForUID(Line("UID_DISPENSER"), 0)),
              (std::multiset<Rarity>{Rarity::EPIC, Rarity::RARE, Rarity::LEGENDARY}));
    EXPECT_EQ(Rarities(controller.GenerateQuotesForUID(Line("UID_CONVEYER"), 0)),
              (std::multiset<Rarity>{Rarity::COMMON, Rarity::EPIC, Rarity::RARE}));
    // A refresh replaces them with normal draws.
    controller.RefreshQuotes(Line("UID_DISPENSER"));
    tutorial = false;
    UpgradeQuoteController::GeneratedUpgrade normal;
    // The refresh above raised the count to 1, and the count feeds the draw, so the hand-made set
    // needs the same count to be comparable.
    normal.m_RefreshCount = 1;
    controller.GenerateQuotes(Line("UID_DISPENSER"), 0, normal, false);
    EXPECT_EQ(Sorted(*controller.GetGeneratedQuoteByUID("UID_DISPENSER")), Sorted(normal));
    tutorial = true;
    Caramora::PlayerState plainState = Seeded(state.playerSeed);
    UpgradeQuoteController plain{plainState};
    EXPECT_EQ(Sorted(controller.GenerateQuotesForUID(Line("UID_MIXER"), 0)),
              Sorted(plain.GenerateQuotesForUID(Line("UID_MIXER"), 0)));
}

// With a chance of 0 in each row no roll can succeed, so the three quotes of the set each log an
// error and fall back to legendary. The price must still be filled in, or the card would offer an
// upgrade for nothing.
TEST_F(QuoteTest, ChancesThatMissTheRollStillGiveAPricedQuote) {
    for (auto& row : world.Data().GetCopyQuoteTypesData().m_quoteTypesValuesList) row.m_SpawnChance = 0;
    eng::CapturingLogSink log;
    const auto set = controller.GenerateQuotesForUID(Line("UID_MIXER"), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 3);
    for (const Quote& q : set.m_GeneratedQuotes) {
        EXPECT_GT(q.price, 0);
        EXPECT_EQ(q.quoteRarity, Rarity::LEGENDARY);
    }
}

// Levels are counted from zero, so the size of the list is the first index past its end. The set
// as a whole is given up with one error, not one for each quote, and the price stays at 0.
TEST_F(QuoteTest, ALevelPastTheCatalogueMakesNoQuotes) {
    eng::CapturingLogSink log;
    const auto& line = Line("UID_MIXER");
    const auto set =
        controller.GenerateQuotesForUID(line, static_cast<int>(line.GetSingularUpgradesList().size()));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_EQ(set.m_GeneratedQuotes[0].price, 0);
}

}  // namespace
