// The world around the factory played by the real binary, headless: a golden ram scheduled before the
// player quits shows after the time away, pays its tabled reward and tap points once, and is gone
// once its lifetime has run out.

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "GameProcess.h"

using integration::GameProcess;
using integration::GameRun;

namespace fs = std::filesystem;

namespace {

double GameVar(const nlohmann::json& rows, const std::string& uid) {
    for (const auto& row : rows)
        if (row["UID"] == uid) return row["VALUE"].get<double>();
    return 0;
}

// A game whose rams are due ten minutes after they are scheduled and live an hour.
class RamGame {
public:
    explicit RamGame(const std::string& name) : m_game(name) {
        std::ifstream in(std::string(CARAMORA_SOURCE_DIR) + "/content/JsonData/GameVars.json");
        m_vars = nlohmann::json::parse(in);
        const std::map<std::string, double> changes{{"UID_GOLD_RAM_MIN_SPAWN_TIME", 600},
                                                    {"UID_GOLD_RAM_MAX_SPAWN_TIME", 600},
                                                    {"UID_GOLD_RAM_EXPIRE_TIME", 3600}};
        for (auto& row : m_vars)
            if (const auto it = changes.find(row["UID"].get<std::string>()); it != changes.end())
                row["VALUE"] = it->second;
        fs::create_directories(m_game.Work() / "data" / "JsonData");
        std::ofstream(m_game.Work() / "data" / "JsonData" / "GameVars.json") << m_vars.dump(1);
    }
    // `lines` played `awaySeconds` after the first run.
    GameRun Play(const std::string& lines, int awaySeconds = 0) {
        const fs::path script = m_game.Work() / ("script-" + std::to_string(++m_scripts) + ".script");
        std::ofstream(script) << lines << "quit\n";
        return m_game.Headless(script, " --clock-offset-seconds " + std::to_string(awaySeconds));
    }
    double Var(const std::string& uid) const { return GameVar(m_vars, uid); }

private:
    GameProcess m_game;
    nlohmann::json m_vars;
    int m_scripts = 0;
};

// Back from time away: the popups of the absence are dismissed first, as a player would.
constexpr const char* kBack =
    "wait 4\npress-if-shown MenuManager/AccidentPopup/Panel/ConfirmButton\n"
    "wait-for MenuManager/RewardedAdPopup/Panel/ConfirmButton 300\nwait 0.5\n"
    "press MenuManager/RewardedAdPopup/Panel/ConfirmButton\nwait 0.5\n"
    "press-if-shown MenuManager/AccidentPopup/Panel/ConfirmButton\nwait 2\n";
constexpr const char* kTapRam = "tap-world GoldenRams/GoldenRam0\nwait 1\n";

TEST(World, AGoldenRamScheduledBeforeQuittingShowsAfterTimeAwayPaysOnceAndExpires) {
    RamGame tapped("world-ram-tapped");
    RamGame baseline("world-ram-baseline");
    for (RamGame* game : {&tapped, &baseline}) {
        const GameRun first = game->Play("wait 4\n");
        ASSERT_EQ(first.exitCode, 0) << first.LogText(2000);
        EXPECT_EQ(first.state["goldenRams"]["scheduled"].size(), 3u);
        EXPECT_EQ(first.state["goldenRams"]["live"], 0);
    }
    // Back after eleven minutes: every ram is due.
    const GameRun back = tapped.Play(std::string(kBack) + kTapRam, 660);
    ASSERT_EQ(back.exitCode, 0) << back.LogText(2000);
    const GameRun untouched = baseline.Play(std::string(kBack) + "wait 1\n", 660);
    ASSERT_EQ(untouched.exitCode, 0) << untouched.LogText(2000);
    EXPECT_EQ(untouched.state["goldenRams"]["live"], 3);
    EXPECT_EQ(back.state["goldenRams"]["live"], 2);  // the tapped one hides, its record scheduled anew
    EXPECT_EQ(back.state["statistics"]["m_goldenRamTaps"], 1);
    EXPECT_DOUBLE_EQ(back.state["efficiency"]["tapPoints"].get<double>(),
                     tapped.Var("UID_EFFICIENCY_TAP_RAM"));
    EXPECT_DOUBLE_EQ(untouched.state["efficiency"]["tapPoints"].get<double>(), 0);
    const double reward =
        back.state["absoluteBaseMoney"].get<double>() * tapped.Var("UID_GOLD_RAM_REWARD_MULTIPLIER");
    const double paid = back.state["money"].get<double>() - untouched.state["money"].get<double>();
    EXPECT_GE(paid, 0.9 * reward - 1);
    EXPECT_LE(paid, 1.1 * reward + 1);

    // Past the others' hour of life: all three are hidden and scheduled again.
    const GameRun late = baseline.Play(kBack, 660 + 3600);
    ASSERT_EQ(late.exitCode, 0) << late.LogText(2000);
    EXPECT_EQ(late.state["goldenRams"]["live"], 0);
    EXPECT_EQ(late.state["goldenRams"]["scheduled"].size(), 3u);
    EXPECT_EQ(late.state["statistics"]["m_goldenRamTaps"], 0);
}

}  // namespace

namespace {

int Stat(const GameRun& run, const char* name) {
    return run.state["statistics"].value(name, -1);
}

// From a first run to the fourth contract, as the shipped demo scripts play it.
void ToTheFourthContract(GameProcess& game) {
    for (const char* script : {"first-contract.script", "second-factory.script"}) {
        const GameRun run = game.Headless(GameProcess::Script(script));
        ASSERT_EQ(run.exitCode, 0) << script << "\n" << run.LogText(2000);
    }
}

TEST(World, PlanesChargedCarsAndGoldenRamsCompleteTheWorldsQuestsByPlaying) {
    GameProcess game("world-quests");
    ToTheFourthContract(game);
    const GameRun run = game.Headless(GameProcess::Script("world-quests.script"));
    ASSERT_EQ(run.exitCode, 0) << run.LogText(2000);
    const nlohmann::json& quests = run.state["quests"];
    EXPECT_EQ(quests["UID_QUEST_017"]["status"], "Collected");
    EXPECT_EQ(quests["UID_QUEST_019"]["status"], "Collected");
    EXPECT_GE(Stat(run, "m_planeTaps"), 3);
    EXPECT_GE(Stat(run, "m_chargedCarTaps"), 10);
    // The ram's quest opens with the seventh contract; its tap already counts.
    EXPECT_GE(Stat(run, "m_goldenRamTaps"), 1);
    EXPECT_DOUBLE_EQ(quests["UID_QUEST_028"]["progress"].get<double>(), 1.0);
    EXPECT_EQ(quests["UID_QUEST_028"]["status"], "NotMetPreRequirements");

    const GameRun climbed = game.Headless(GameProcess::Script("rams-quest.script"));
    ASSERT_EQ(climbed.exitCode, 0) << climbed.LogText(2000);
    EXPECT_GE(climbed.state["contractIndex"].get<int>(), 6);
    EXPECT_EQ(climbed.state["quests"]["UID_QUEST_028"]["status"], "Collected");
}

// The chef's outfit asks for a rank the demo player has not reached; this game's table lets it be
// bought from the fourth contract on.
TEST(World, ABoughtOutfitIsWornByEveryWorkerAlsoAfterARestart) {
    GameProcess game("world-outfit");
    std::ifstream in(std::string(CARAMORA_SOURCE_DIR) + "/content/JsonData/Themes.json");
    nlohmann::json themes = nlohmann::json::parse(in);
    for (auto& row : themes)
        if (row["UID"] == "UID_SCIENTIST_THEME_CHEF") row["EFFICIENCY_RANK"] = -1;
    fs::create_directories(game.Work() / "data" / "JsonData");
    std::ofstream(game.Work() / "data" / "JsonData" / "Themes.json") << themes.dump(1);
    ToTheFourthContract(game);
    const GameRun bought = game.Headless(GameProcess::Script("scientist-outfit.script"));
    ASSERT_EQ(bought.exitCode, 0) << bought.LogText(2000);
    const fs::path again = game.Work() / "again.script";
    std::ofstream(again) << "wait 4\nquit\n";
    const GameRun restarted = game.Headless(again);
    ASSERT_EQ(restarted.exitCode, 0) << restarted.LogText(2000);
    for (const GameRun* run : {&bought, &restarted}) {
        EXPECT_EQ(run->state["scientistThemeCurrent"], "UID_SCIENTIST_THEME_CHEF");
        ASSERT_GE(run->state["workerLooks"].size(), 2u);
        for (const auto& worker : run->state["workerLooks"])
            EXPECT_EQ(worker["scientistTheme"], "UID_SCIENTIST_THEME_CHEF") << worker.dump();
    }
}

}  // namespace
