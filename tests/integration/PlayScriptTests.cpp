// The shipped demo scripts played by the real binary, headless, with the embedded backend: a first
// run takes the second contract, and the same saved game then goes on into the second factory.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameProcess.h"

using integration::GameProcess;
using integration::GameRun;

namespace {

nlohmann::json Contract(int index) {
    std::ifstream in(std::string(CARAMORA_SOURCE_DIR) + "/content/JsonData/TierUnlocks.json");
    return nlohmann::json::parse(in).at(index);
}

}  // namespace

TEST(PlayScripts, AFirstRunTakesTheSecondContractAndGoesOnToTheSecondFactory) {
    GameProcess game("play-scripts");

    const GameRun first = game.Headless(GameProcess::Script("first-contract.script"));
    ASSERT_EQ(first.exitCode, 0) << first.LogText(2000);
    const nlohmann::json& s1 = first.state;
    EXPECT_EQ(s1["contractIndex"], 1);
    // The first of the two sweets on offer is the A branch.
    EXPECT_EQ(s1["sweetPath"], nlohmann::json::array({Contract(1)["SWEET_A"]}));
    EXPECT_EQ(s1["currentSweet"], Contract(1)["SWEET_A"]);
    EXPECT_EQ(s1["factoryUpgradesOwned"],
              (nlohmann::json{{"UID_CONVEYER", 3}, {"UID_DISPENSER", 3}, {"UID_MIXER", 3}}));
    EXPECT_EQ(s1["transportOnHire"], (nlohmann::json{{"UID_TRUCK1", 1}}));
    EXPECT_EQ(s1["transportDepots"], nlohmann::json::object());  // no depot comes with the second contract
    EXPECT_EQ(s1["loadedFactory"], "Factory01");
    EXPECT_EQ(s1["openMenus"], nlohmann::json::array());

    const GameRun second = game.Headless(GameProcess::Script("second-factory.script"));
    ASSERT_EQ(second.exitCode, 0) << second.LogText(2000);
    const nlohmann::json& s2 = second.state;
    EXPECT_EQ(s2["contractIndex"], 3);
    EXPECT_EQ(Contract(3)["FACTORY_INDEX"], 2);
    EXPECT_EQ(s2["loadedFactory"], "Factory02");
    // A single-sweet contract, then both branches on offer again; the path keeps every choice.
    EXPECT_EQ(s2["sweetPath"], nlohmann::json::array(
                                   {Contract(1)["SWEET_A"], Contract(2)["SWEET_B"], Contract(3)["SWEET_A"]}));
    // The rail depot comes with the fourth contract; the truck hired in the first run is still out.
    EXPECT_EQ(s2["transportDepots"], (nlohmann::json{{"UID_RAIL", 1}}));
    EXPECT_EQ(s2["transportOnHire"], (nlohmann::json{{"UID_TRUCK1", 1}}));
    EXPECT_EQ(s2["openMenus"], nlohmann::json::array());
}

// The shop after the second contract: a pack bought through the desktop's store (its receipt delivered
// again grants nothing), then the Lava island bought with the gems and worn. The state's shop keys are
// held against the stored expectation.
TEST(PlayScripts, TheShopSellsGemsOnceAndAThemeForThem) {
    GameProcess game("play-shop");
    const GameRun first = game.Headless(GameProcess::Script("first-contract.script"));
    ASSERT_EQ(first.exitCode, 0) << first.LogText(2000);
    const GameRun shop = game.Headless(GameProcess::Script("shop.script"));
    ASSERT_EQ(shop.exitCode, 0) << shop.LogText(2000);
    std::ifstream in(std::string(CARAMORA_SOURCE_DIR) + "/tests/integration/scripts/shop.expected.json");
    const nlohmann::json expected = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(expected.is_object() && !expected.empty()) << "shop.expected.json holds no expectation";
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(shop.state[key], value) << key;
}
