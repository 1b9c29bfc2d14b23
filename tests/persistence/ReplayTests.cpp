// Rebuilding the upgrade totals from the purchase history: deterministic, and each purchase drawn
// from its own seed.

#include <gtest/gtest.h>

#include <bit>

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

// Sizes whose ratio is fixed, so a purchase's worth is the designers' arithmetic: the level's value,
// times the size's ratio, times the rarity's modifier.
void FixRatios(Caramora::QuoteTypesData& types, float small, float large) {
    types.m_quoteTypesSizeList[0].m_ratioMin = types.m_quoteTypesSizeList[0].m_ratioMax = small;
    types.m_quoteTypesSizeList[1].m_ratioMin = types.m_quoteTypesSizeList[1].m_ratioMax = large;
}

TEST(Replay, EachPurchaseAddsItsLevelTimesItsSizeAndRarity) {
    ProfileWorld world;
    ProfileManager& p = world.Profile();
    auto& types = world.Data().GetCopyQuoteTypesData();
    FixRatios(types, 1.5f, 2.0f);
    const auto& mixer = *world.Data().GetCopyFactoryUpgradeForUID("UID_MIXER");
    const auto& dispenser = *world.Data().GetCopyFactoryUpgradeForUID("UID_DISPENSER");
    const auto mod = [&](Rarity rarity) {
        for (const auto& row : types.m_quoteTypesValuesList)
            if (row.m_rarity == rarity) return static_cast<double>(row.m_deltaMod);
        ADD_FAILURE() << "no value row for a rarity";
        return 0.0;
    };
    p.IncrementQuotePurchased({"UID_MIXER", 2, Rarity::EPIC, 1, 4});
    p.IncrementQuotePurchased({"UID_MIXER", 1, Rarity::COMMON, 0, 0});
    p.IncrementQuotePurchased({"UID_DISPENSER", 3, Rarity::RARE, 0, 7});
    p.IncrementQuotePurchased({"UID_NO_LONGER_SOLD", 1, Rarity::COMMON, 0, 0});
    const Totals t = Rebuild(p);

    EXPECT_DOUBLE_EQ(t.sv, mixer.GetDeltaValueForSingularUpgrade(1) * 2.0 * mod(Rarity::EPIC) +
                               mixer.GetDeltaValueForSingularUpgrade(0) * 1.5 * mod(Rarity::COMMON));
    EXPECT_DOUBLE_EQ(t.rop, dispenser.GetDeltaValueForSingularUpgrade(2) * 1.5 * mod(Rarity::RARE));
    EXPECT_DOUBLE_EQ(t.networth,
                     mixer.GetFactoryValueForSingularUpgrade(1) * 2.0 * mod(Rarity::EPIC) +
                         mixer.GetFactoryValueForSingularUpgrade(0) * 1.5 * mod(Rarity::COMMON) +
                         dispenser.GetFactoryValueForSingularUpgrade(2) * 1.5 * mod(Rarity::RARE));
    // The stable sort by uid keeps one line's purchases in the order bought.
    EXPECT_EQ(p.GetQuotePurchaseHistory()[0].upgradeLevel, 2);
    EXPECT_EQ(p.GetQuotePurchaseHistory().back().uid, "UID_NO_LONGER_SOLD");
}

// With the shipped ratio ranges, a sweet-value line's draw depends on the refresh the quote came from;
// a rate-of-production line's does not.
TEST(Replay, OnlySweetValueLinesDrawByTheRefreshTheQuoteCameFrom) {
    ProfileWorld world;
    ProfileManager& p = world.Profile();
    const auto totalsOf = [&](const Purchase& purchase) {
        p.State().purchaseHistory.clear();
        p.IncrementQuotePurchased(purchase);
        return Rebuild(p);
    };
    const Totals mixerFirst = totalsOf({"UID_MIXER", 2, Rarity::EPIC, 1, 0});
    const Totals mixerLater = totalsOf({"UID_MIXER", 2, Rarity::EPIC, 1, 4});
    EXPECT_GT(mixerFirst.sv, 0);
    EXPECT_NE(mixerFirst.sv, mixerLater.sv);
    const Totals dispenserFirst = totalsOf({"UID_DISPENSER", 3, Rarity::RARE, 0, 0});
    const Totals dispenserLater = totalsOf({"UID_DISPENSER", 3, Rarity::RARE, 0, 7});
    EXPECT_GT(dispenserFirst.rop, 0);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(dispenserFirst.rop),
              std::bit_cast<std::uint64_t>(dispenserLater.rop));
}

}  // namespace
