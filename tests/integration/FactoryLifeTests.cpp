// The factory's life played by the real binary, headless: the grow zone charging the scenery under
// steady tapping, a scripted tap on a charged tree paying its tabled reward, golden sweets paying only
// while the camera shows the inside, a motivated worker raising production for the mood's time, and
// the taps the script refuses.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "GameProcess.h"

using integration::GameProcess;
using integration::GameRun;

namespace fs = std::filesystem;

namespace {

std::string Log(const GameRun& run) {
    std::ifstream in(run.log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json ShippedGameVar(const std::string& uid) {
    std::ifstream in(std::string(CARAMORA_SOURCE_DIR) + "/content/JsonData/GameVars.json");
    for (const auto& row : nlohmann::json::parse(in))
        if (row["UID"] == uid) return row["VALUE"];
    return nullptr;
}

// A game in a folder of its own whose game variables are the shipped ones with `changes` applied
// (the data folder's override of the table), playing scripts written on the spot.
class FactoryLife {
public:
    FactoryLife(const std::string& name, const std::map<std::string, double>& changes) : m_game(name) {
        std::ifstream in(std::string(CARAMORA_SOURCE_DIR) + "/content/JsonData/GameVars.json");
        nlohmann::json rows = nlohmann::json::parse(in);
        for (auto& row : rows)
            if (const auto it = changes.find(row["UID"].get<std::string>()); it != changes.end())
                row["VALUE"] = it->second;
        fs::create_directories(m_game.Work() / "data" / "JsonData");
        std::ofstream(m_game.Work() / "data" / "JsonData" / "GameVars.json") << rows.dump(1);
    }
    GameRun Play(const std::string& lines) {
        const fs::path script = m_game.Work() / ("script-" + std::to_string(++m_scripts) + ".script");
        std::ofstream(script) << lines << "quit\n";
        return m_game.Headless(script);
    }

private:
    GameProcess m_game;
    int m_scripts = 0;
};

// Every charge succeeds and is common; every sweet is golden.
const std::map<std::string, double> kCertain{
    {"UID_CHARGE_CHANCE", 1},      {"UID_CHARGE_COMMON_CHANCE", 1},    {"UID_CHARGE_RARE_CHANCE", 0},
    {"UID_CHARGE_EPIC_CHANCE", 0}, {"UID_CHARGE_LEGENDARY_CHANCE", 0}, {"UID_GOLD_SWEET_SPAWN_CHANCE", 100},
};

// Steady tapping widens the grow zone over the trees around the factory.
constexpr const char* kTapping = "wait 4\ntap-production 300 40\nwait 8\n";
// Two fingers spread on the factory bring the camera close enough to show the inside.
constexpr const char* kZoomIn = "pinch 640 360 100 700 1\nwait 1\n";
constexpr const char* kWorkerMood = "FactoryWorkerAIManager/Worker0/Emote";

int Stat(const GameRun& run, const char* name) {
    return run.state["statistics"].value(name, -1);
}

TEST(FactoryLife, TappingChargesTheSceneryAndATapOnAChargedTreePaysItsTabledReward) {
    // Runs are frame for frame the same, so a tap on a crate (which pays nothing) is the baseline.
    FactoryLife baseline("factory-life-baseline", kCertain), tapped("factory-life-tree", kCertain);
    const GameRun before = baseline.Play(std::string(kTapping) + "tap-world crate\n");
    const GameRun after = tapped.Play(std::string(kTapping) + "tap-world Trees/GateTree\n");
    ASSERT_EQ(before.exitCode, 0) << Log(before);
    ASSERT_EQ(after.exitCode, 0) << Log(after);

    const nlohmann::json& charged = before.state["chargedObjects"];
    EXPECT_GT(charged["total"].get<int>(), 0);
    EXPECT_GT(charged["byKind"].value("Tree", 0), 0);
    EXPECT_EQ(charged["byRarity"].value("COMMON", 0), charged["total"].get<int>());
    EXPECT_EQ(after.state["chargedObjects"]["total"].get<int>(), charged["total"].get<int>() - 1)
        << "the tapped tree is no longer charged";

    const double reward = after.state["money"].get<double>() - before.state["money"].get<double>();
    const double base = before.state["absoluteBaseMoney"].get<double>() *
                        ShippedGameVar("UID_CHARGE_COMMON_REWARD_MULT").get<double>();
    EXPECT_GE(reward, base * 0.9);
    EXPECT_LE(reward, base * 1.1);
    EXPECT_EQ(Stat(after, "m_chargedTreeTaps"), 1);
    EXPECT_EQ(Stat(after, "m_commonChargedObjectTaps"), 1);
    EXPECT_EQ(Stat(before, "m_chargedTreeTaps"), 0);
}

TEST(FactoryLife, AGoldenSweetPaysOnlyOnceTheCameraShowsTheInside) {
    FactoryLife game("factory-life-sweets", kCertain);
    const GameRun outside = game.Play("wait 6\ntap-world SpawnSweetManager/Sweet0\nwait 1\n");
    ASSERT_EQ(outside.exitCode, 0) << Log(outside);
    EXPECT_GT(outside.state["sweetsOnBelt"].get<int>(), 0);
    EXPECT_EQ(Stat(outside, "m_goldenSweetTaps"), 0);

    const GameRun inside =
        game.Play(std::string("wait 6\n") + kZoomIn + "tap-world SpawnSweetManager/Sweet0\nwait 1\n");
    ASSERT_EQ(inside.exitCode, 0) << Log(inside);
    EXPECT_GE(Stat(inside, "m_goldenSweetTaps"), 1);
}

TEST(FactoryLife, AMotivatedWorkerRaisesProductionByItsShareForTheMoodsTime) {
    const double share = ShippedGameVar("UID_BASE_EMOTE_ROP_GAIN_PERCENT").get<double>() / 100;
    const double spread = ShippedGameVar("UID_BASE_EMOTE_ROP_GAIN_VARIENCE_PERCENT").get<double>() / 100;
    const double lasts = ShippedGameVar("UID_WORKER_EMOTE_EFFECT_MAX_TIME").get<double>();
    const std::string tap = std::string("wait 4\n") + kZoomIn + "tap-world " + kWorkerMood + "\n";

    FactoryLife happy("factory-life-mood", {});
    const GameRun during = happy.Play(tap + "wait 5\n");
    ASSERT_EQ(during.exitCode, 0) << Log(during);
    EXPECT_EQ(during.state["emotes"]["Happy"], 1);
    EXPECT_EQ(Stat(during, "m_lifeTimeStaffMotivationTaps"), 1);
    EXPECT_EQ(during.state["tapPower"].get<double>(), 0) << "no tap power in the rate compared";
    const double raised =
        during.state["moneyPerSecond"].get<double>() / during.state["absoluteBaseMoney"].get<double>();
    EXPECT_GE(raised, 1 + share * (1 - spread) - 1e-6);
    EXPECT_LE(raised, 1 + share * (1 + spread) + 1e-6);

    FactoryLife over("factory-life-mood-over", {});
    const GameRun after = over.Play(tap + "wait " + std::to_string(static_cast<int>(lasts) + 2) + "\n");
    ASSERT_EQ(after.exitCode, 0) << Log(after);
    EXPECT_EQ(after.state["emotes"]["Cooldown"], 1);
    EXPECT_DOUBLE_EQ(after.state["moneyPerSecond"].get<double>(),
                     after.state["absoluteBaseMoney"].get<double>());
}

TEST(FactoryLife, TheScriptRefusesATapOnWhatTheCameraCannotShow) {
    struct Case {
        const char* name;
        const char* before;
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", "", "NoSuchThing", "no object there"},
        {"hidden", "", "SpawnSweetManager/Sweet149", "it is hidden"},  // still in the pool
    };
    for (const Case& c : cases) {
        FactoryLife game(std::string("factory-life-refused-") + c.name, {});
        const GameRun run = game.Play(std::string("wait 4\n") + c.before + "tap-world " + c.path + "\n");
        EXPECT_EQ(run.exitCode, 1) << c.path;
        EXPECT_NE(Log(run).find(std::string("tap-world: ") + c.path + ": " + c.reason), std::string::npos)
            << Log(run);
    }
}

}  // namespace
