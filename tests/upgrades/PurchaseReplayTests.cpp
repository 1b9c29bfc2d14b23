// What a player buys is what the player keeps: the factory's totals after any pause, resume or
// restart equal, to the last bit, the totals raised at the moment of each purchase.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "src/upgrades/BuyQuoteAction.h"
#include "src/upgrades/UpgradeQuoteController.h"
#include "tests/economy/EconomyWorld.h"

namespace {

using Caramora::BuyQuoteAction;
using Caramora::UpgradeQuoteController;
using economy_tests::EconomyWorld;

struct Totals {
    std::uint64_t rop, sv, networth;
    friend bool operator==(const Totals&, const Totals&) = default;
};

Totals Read(const Caramora::ProfileManager& p) {
    return {std::bit_cast<std::uint64_t>(p.GetUpgradesROP()), std::bit_cast<std::uint64_t>(p.GetUpgradesSV()),
            std::bit_cast<std::uint64_t>(p.GetFactoryNetworth())};
}

// Buys one quote of a random line that has one to sell; false when none could be bought.
bool BuyRandomQuote(EconomyWorld& world, std::mt19937& random) {
    world.Wallet().ModifyStandardCurrency(1e30);
    auto& lines = world.Data().GetCopyFactoryUpgrades();
    for (int attempt = 0; attempt < 20; ++attempt) {
        const auto& line = lines[random() % lines.size()];
        UpgradeQuoteController quotes(world.Profile().State());
        const int owned = world.Profile().GetLevelsOwnedOfFactoryUpgrade(line.GetUniqueIdentifier());
        if (owned < line.GetOfferableLevels()) quotes.OfferFor(line, owned);
        if (BuyQuoteAction(line.GetUniqueIdentifier(), static_cast<int>(random() % 3)).Run()) return true;
    }
    return false;
}

TEST(PurchaseReplay, TotalsSurvivePausesResumesAndRestartsToTheBit) {
    EconomyWorld world;
    world.Profile().State().contractIndex = 6;  // every tier open
    std::mt19937 random(20261225);
    Totals raised = Read(world.Profile());
    int bought = 0;
    for (int step = 0; step < 80; ++step) {
        SCOPED_TRACE(step);
        if (BuyRandomQuote(world, random)) {
            ++bought;
            raised = Read(world.Profile());
        }
        switch (random() % 4) {
            case 0:
                world.Test()->Pause(true);
                world.Test()->Pause(false);
                break;
            case 1:
                world.Restart(static_cast<double>(random() % 5000));
                world.Profile().State().contractIndex = 6;
                break;
            default:
                world.Frames(3);
        }
        ASSERT_EQ(Read(world.Profile()), raised);
    }
    EXPECT_GT(bought, 40);
}

}  // namespace
