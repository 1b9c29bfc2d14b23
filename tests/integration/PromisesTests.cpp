// An hour of a new player's play, from the first run to the fourth contract, then every promise the
// screens make checked on the pages themselves (promises.script): the quests' gems reach the wallet
// and buy a theme, the staff rows, quest rows and popups say what they do, back closes what is on top.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "GameProcess.h"

using integration::GameProcess;
using integration::GameRun;

namespace {

// The Lava island at a price the first quests' gems pay (the shipped price asks for far more than an
// hour of quests brings); the game and its backend both read the data folder's tables.
void PriceLavaAt(GameProcess& game, int gems) {
    std::ifstream in(std::string(CARAMORA_SOURCE_DIR) + "/content/JsonData/Themes.json");
    nlohmann::json themes = nlohmann::json::parse(in);
    for (auto& row : themes)
        if (row["UID"] == "UID_LAVA") row["HC_PRICE"] = gems;
    const std::filesystem::path folder = game.Work() / "data" / "JsonData";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Themes.json") << themes.dump(1, '\t');
}

}  // namespace

TEST(Promises, AnHourOfPlayKeepsEveryPromiseTheScreensMake) {
    GameProcess game("promises");
    PriceLavaAt(game, 30);
    for (const char* script : {"first-contract.script", "second-factory.script"}) {
        const GameRun run = game.Headless(GameProcess::Script(script));
        ASSERT_EQ(run.exitCode, 0) << script << "\n" << run.LogText(2000);
    }
    const GameRun run = game.Headless(GameProcess::Script("promises.script"));
    ASSERT_EQ(run.exitCode, 0) << run.LogText(3000);
    const nlohmann::json& state = run.state;

    // Quests 004 (5), 006 (10) and 016 (20) paid their gems, 30 of which bought the island.
    for (const char* quest : {"UID_QUEST_004", "UID_QUEST_006", "UID_QUEST_016"})
        EXPECT_EQ(state["quests"].value(quest, nlohmann::json::object()).value("status", ""), "Collected")
            << quest;
    EXPECT_EQ(state["premium"], 5);
    EXPECT_EQ(state["themeCurrent"], "UID_LAVA");
    const auto& inventory = state["inventory"];
    EXPECT_NE(std::find(inventory.begin(), inventory.end(), "UID_LAVA"), inventory.end());
    EXPECT_EQ(state["statistics"].value("m_lifeTimePremiumCurrencyEarned", 0.0), 35);
    EXPECT_EQ(run.LogText().find("refused a premium reward"), std::string::npos);

    // Back closed every popup and menu it was pressed on, and nothing it closed stays listed.
    EXPECT_EQ(state["openMenus"], nlohmann::json::array());
    // The boot asks nothing of the staff before it has them; the tap power at rest is 0, not a residue.
    EXPECT_EQ(run.LogText().find("m_staffData isn't ready"), std::string::npos);
    EXPECT_EQ(state["tapPower"], 0.0);

    // The leaderboard rows: each player once, in the board's own order.
    std::set<std::string> names;
    int last = 0;
    for (const auto& row : state["efficiencyLeaderboard"]) {
        EXPECT_TRUE(names.insert(row["name"].get<std::string>()).second) << row.dump();
        EXPECT_GT(row["position"].get<int>(), last) << row.dump();
        last = row["position"].get<int>();
    }
    EXPECT_FALSE(names.empty());
}
