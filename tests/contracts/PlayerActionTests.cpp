// The player's actions alone, with no widget pressed, play the shipped first-contract script's run:
// money from time away, three machine lines to the end of the first tier, a truck, the second
// contract with the first sweet it offers.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "src/contracts/TakeContractAction.h"
#include "src/economy/CollectRewardAction.h"
#include "src/upgrades/BuyQuoteAction.h"
#include "src/upgrades/HireTransportAction.h"
#include "src/upgrades/UpgradeQuoteController.h"
#include "tests/contracts/ContractWorld.h"

namespace {

using contract_tests::ContractWorld;

// Offers quotes for the level now owned and then buys one of them. The offer has to come first,
// because the purchase is refused when its quote is not on offer. A refusal is reported with its
// reason and the test goes on, and the trace adds the line's name to the message.
void Buy(ContractWorld& world, const char* uid, int quote) {
    SCOPED_TRACE(uid);
    const Caramora::CaramoraUpgradesSet& line = *world.Data().GetCopyFactoryUpgradeForUID(uid);
    Caramora::UpgradeQuoteController(world.Profile().State())
        .OfferFor(line, world.Profile().GetLevelsOwnedOfFactoryUpgrade(uid));
    const Caramora::ActionCheck bought = Caramora::BuyQuoteAction(line, quote).Run();
    EXPECT_TRUE(bought) << bought.reason;
}

TEST(PlayerActions, BuyingHiringAndAContractReachTheFirstContractScriptsState) {
    ContractWorld world;
    // The clock moves while the game is paused, so the jump counts as time away. The frames after
    // the resume come before the reward is read.
    world.Test()->Pause(true);
    world.Test().Clock().Advance(28800);
    world.Test()->Pause(false);
    world.Frames(30);
    ASSERT_TRUE(Caramora::CollectRewardAction(world.Wallet().GetMoneyEarnedWhileAway()).Run());
    // The quote numbers rotate with the level: 0, 1, 2 at level 0, then 1, 2, 0, then 2, 0, 1.
    // Over the three rounds each line buys each of the three quotes once.
    for (int level = 0; level < 3; ++level) {
        Buy(world, "UID_DISPENSER", level);
        Buy(world, "UID_CONVEYER", (level + 1) % 3);
        Buy(world, "UID_MIXER", (level + 2) % 3);
        world.Frames(60);
    }
    const Caramora::ActionCheck hired = Caramora::HireTransportAction("UID_TRUCK1").Run();
    // A refusal here ends the test, since the state checked below depends on this step.
    ASSERT_TRUE(hired) << hired.reason;
    // Copied before the contract is taken, then used as the expected path entry and current sweet.
    const std::string sweet = world.Data().GetCopyContractByIndex(1)->m_sweetA;
    const Caramora::ActionCheck taken = Caramora::TakeContractAction(sweet).Run();
    ASSERT_TRUE(taken) << taken.reason;
    world.Frames(120);

    // The keys the first-contract script's run is held to.
    const_cast<Caramora::StateReport&>(world.Report()).CaptureProviders();
    // ToJson writes what the providers added at the capture just before, so the values are those
    // after the last 120 frames.
    const nlohmann::json state = world.Report().ToJson(0, 0);
    EXPECT_EQ(state["contractIndex"], 1);
    EXPECT_EQ(state["sweetPath"], nlohmann::json::array({sweet}));
    EXPECT_EQ(state["currentSweet"], sweet);
    EXPECT_EQ(state["factoryUpgradesOwned"],
              (nlohmann::json{{"UID_CONVEYER", 3}, {"UID_DISPENSER", 3}, {"UID_MIXER", 3}}));
    EXPECT_EQ(state["transportOnHire"], (nlohmann::json{{"UID_TRUCK1", 1}}));
    // No depot comes with this contract, and the report has to say so with an empty object and not
    // with null.
    EXPECT_EQ(state["transportDepots"], nlohmann::json::object());
    EXPECT_EQ(state["loadedFactory"], "Factory01");
}

// Each action refuses, with its reason and no effect, what a player could not do.
TEST(PlayerActions, RefusedActionsSayWhyAndChangeNothing) {
    ContractWorld world;
    // Compared exactly at the end, which works because no frame is stepped in between that could
    // earn money.
    const double money = world.Wallet().GetCurrentStandardCurrencyAmount();
    struct Case {
        const char* what;
        Caramora::ActionCheck check;
    };
    // The next contract does offer this sweet, so its refusal below has to come from the factory's
    // worth and not from an unknown name.
    const std::string sweet = world.Data().GetCopyContractByIndex(1)->m_sweetA;
    // All five checks run while this list is built, before the first expectation. They use Check
    // and not Run, so refusals are asked for without carrying an action out.
    for (const Case& c :
         {Case{"a line that does not exist", Caramora::BuyQuoteAction("UID_NOPE", 0).Check()},
          Case{"a quote not on offer", Caramora::BuyQuoteAction("UID_DISPENSER", 5).Check()},
          Case{"a contract the factory is not worth", Caramora::TakeContractAction(sweet).Check()},
          Case{"a sweet no contract offers", Caramora::TakeContractAction("UID_NOPE").Check()},
          Case{"a negative reward", Caramora::CollectRewardAction(-1).Check()}}) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.check);
        EXPECT_FALSE(c.check.reason.empty());
    }
    EXPECT_EQ(world.Wallet().GetCurrentStandardCurrencyAmount(), money);
    EXPECT_EQ(world.Profile().GetContractIndex(), 0);
}

}  // namespace
