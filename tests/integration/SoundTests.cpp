#include <gtest/gtest.h>

#include <string>

#include "GameProcess.h"

namespace {

using integration::GameProcess;
using integration::GameRun;

// The heard sea of a run's report, or null when the sea was not among the loudest.
nlohmann::json Sea(const GameRun& run) {
    for (const nlohmann::json& sound : run.state["audio"]["loudestWorldSounds"])
        if (sound["name"] == "Sea") return sound;
    return nullptr;
}

}  // namespace

// Headless, with no sound device: the listener hovers over the middle of the view at the zoom's
// height; over the factory the sea comes faintly from the nearest shore, and once the view has
// panned out over the water it comes from right below, louder.
TEST(Sound, TheSeaGrowsAsThePlayerPansFromTheFactoryToTheWater) {
    GameProcess game("sound-coast");
    const GameRun still = game.Headless(GameProcess::Script("sound-over-the-factory.script"));
    ASSERT_EQ(still.exitCode, 0) << still.LogText(2000);
    const nlohmann::json& listener = still.state["audio"]["listener"];
    ASSERT_EQ(listener.size(), 3u) << still.state.dump();
    EXPECT_NEAR(listener[1].get<double>(), 0.75 * 40, 1e-3) << "at the starting zoom's height";
    const nlohmann::json inland = Sea(still);
    ASSERT_FALSE(inland.is_null()) << still.state["audio"].dump();

    const GameRun panned = game.Headless(GameProcess::Script("sound-to-the-coast.script"));
    ASSERT_EQ(panned.exitCode, 0) << panned.LogText(2000);
    const nlohmann::json& moved = panned.state["audio"]["listener"];
    EXPECT_LT(moved[0].get<double>(), listener[0].get<double>() - 30) << "down the island, to the south-west";
    EXPECT_LT(moved[2].get<double>(), listener[2].get<double>() - 30);
    const nlohmann::json offshore = Sea(panned);
    ASSERT_FALSE(offshore.is_null()) << panned.state["audio"].dump();
    EXPECT_NEAR(offshore["distance"].get<double>(), 0.75 * 40, 0.5) << "right below the listener";
    EXPECT_GT(offshore["gain"].get<double>(), 3 * inland["gain"].get<double>());
    EXPECT_EQ(panned.state["audio"]["loudestWorldSound"], offshore);
}
