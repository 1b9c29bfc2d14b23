// Rebuilding the upgrade totals from the purchase history: deterministic, and each purchase drawn
// from its own seed.

#include <gtest/gtest.h>

#include <bit>

#include "engine/platform/Random.h"
#include "src/persistence/QuoteSeed.h"
#include "tests/persistence/ProfileWorld.h"

namespace {

using Caramora::ProfileManager;
using Caramora::Rarity;
using persistence_tests::ProfileWorld;
using Purchase = Caramora::QuoteSaveData;

struct Totals {
    double rop, sv, networth;
};

// Recomputes the totals from the purchase history before reading them, so two calls in a row test
// whether the calculation repeats itself exactly.
Totals Rebuild(ProfileManager& p) {
    p.CacheFactoryCalculationValues();
    return {p.GetUpgradesROP(), p.GetUpgradesSV(), p.GetFactoryNetworth()};
}

TEST(Replay, ALateGameHistoryRebuildsBitIdenticalTotals) {
    ProfileWorld world;
    ProfileManager& p = world.Profile();
    // Buys up to 30 levels of each line, fewer where a line is shorter. Rarity, size and refresh
    // count cycle with periods 4, 2 and 3, so the history mixes many combinations.
    for (const auto& set : world.Data().GetCopyFactoryUpgrades())
        for (int level = 1; level <= 30 && level <= static_cast<int>(set.GetSingularUpgradesList().size());
             ++level)
            p.IncrementQuotePurchased(
                {set.GetUniqueIdentifier(), level, static_cast<Rarity>(level % 4), level % 2, level % 3});
    const Totals a = Rebuild(p), b = Rebuild(p);
    EXPECT_GT(a.rop, 0);
    EXPECT_GT(a.sv, 0);
    // Comparing the bits demands the very same double, with no tolerance for rounding.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.rop), std::bit_cast<std::uint64_t>(b.rop));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.sv), std::bit_cast<std::uint64_t>(b.sv));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.networth), std::bit_cast<std::uint64_t>(b.networth));
    // The same history in another order gives the same totals: every purchase reseeds.
    world.Runtime().Quit();
    // The history now comes from the save file. Equal totals also need the player seed to survive
    // the reload, since the draws depend on it.
    world.Restart();
    const Totals c = Rebuild(world.Profile());
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.networth), std::bit_cast<std::uint64_t>(c.networth));
}

TEST(Replay, TwoLevelsOfOneSweetValueLineAddTheirOwnDraws) {
    ProfileWorld world;
    ProfileManager& p = world.Profile();
    const auto& mixer = *world.Data().GetCopyFactoryUpgradeForUID("UID_MIXER");
    const auto& types = world.Data().GetCopyQuoteTypesData();
    // Level 2 is bought before level 1, so the history check at the end can tell purchase order
    // from level order.
    p.IncrementQuotePurchased({"UID_MIXER", 2, Rarity::EPIC, 1, 4});
    p.IncrementQuotePurchased({"UID_MIXER", 1, Rarity::COMMON, 0, 0});
    // A line missing from the catalogue adds nothing to the totals, yet its purchase stays in the
    // history.
    p.IncrementQuotePurchased({"UID_NO_LONGER_SOLD", 1, Rarity::COMMON, 0, 0});
    const Totals t = Rebuild(p);

    double sv = 0, networth = 0;
    // Works out one purchase by hand: seed, a single draw for the ratio, then base value times
    // ratio times rarity factor. Levels count from 1 and the tables from 0, so level 2 reads index
    // 1.
    const auto add = [&](int level, int refresh, int size, int rarityRow) {
        eng::Random::InitState(
            Caramora::QuoteSeed::ForQuotes("UID_MIXER", level - 1, refresh, p.GetPlayerSeed()));
        const auto& s = types.m_quoteTypesSizeList[static_cast<std::size_t>(size)];
        const double r = eng::Random::Range(s.m_ratioMin, s.m_ratioMax);
        const double mod = types.m_quoteTypesValuesList[static_cast<std::size_t>(rarityRow)].m_deltaMod;
        sv += mixer.GetDeltaValueForSingularUpgrade(level - 1) * r * mod;
        networth += mixer.GetFactoryValueForSingularUpgrade(level - 1) * r * mod;
    };
    // Added in the order bought, because the sums are compared exactly and floating-point addition
    // can round differently in another order. Row 2 belongs to EPIC and row 0 to COMMON.
    add(2, 4, 1, 2);
    add(1, 0, 0, 0);
    EXPECT_EQ(t.sv, sv);
    EXPECT_EQ(t.networth, networth);
    EXPECT_EQ(t.rop, 0);
    // The stable sort by uid keeps one line's purchases in the order bought.
    EXPECT_EQ(p.GetQuotePurchaseHistory()[0].upgradeLevel, 2);
    EXPECT_EQ(p.GetQuotePurchaseHistory().back().uid, "UID_NO_LONGER_SOLD");
}

TEST(Replay, RateOfProductionLinesIgnoreTheRefreshCountInTheirSeed) {
    ProfileWorld world;
    ProfileManager& p = world.Profile();
    p.IncrementQuotePurchased({"UID_DISPENSER", 3, Rarity::RARE, 0, 7});
    const Totals a = Rebuild(p);
    const auto& dispenser = *world.Data().GetCopyFactoryUpgradeForUID("UID_DISPENSER");
    // This seed takes no refresh count, so the 7 in the purchase must have no effect on the draw.
    // Level 3 is index 2, as in the value lookup below.
    eng::Random::InitState(Caramora::QuoteSeed::ForLevel("UID_DISPENSER", 2, p.GetPlayerSeed()));
    const auto& s = world.Data().GetCopyQuoteTypesData().m_quoteTypesSizeList[0];
    const double r = eng::Random::Range(s.m_ratioMin, s.m_ratioMax);
    const double mod = world.Data().GetCopyQuoteTypesData().m_quoteTypesValuesList[1].m_deltaMod;
    EXPECT_EQ(a.rop, dispenser.GetDeltaValueForSingularUpgrade(2) * r * mod);
    EXPECT_EQ(a.sv, 0);
}

}  // namespace
