// The real game, headless: a first session saves at one minute and at quit, and the next session
// loads that save and sees the time away.

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/common/HeadlessRun.h"

namespace {

nlohmann::json RunGame(const std::filesystem::path& dir, const std::vector<std::string>& extra) {
    std::vector<std::string> args{"--headless", "--seconds", "70", "--fps", "10"};
    args.insert(args.end(), extra.begin(), extra.end());
    return testing_support::RunHeadless(args, dir);
}

TEST(HeadlessSave, AFirstSessionSavesAndTheNextLoadsItTwoHoursLater) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("caramora-save-run-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto first = RunGame(dir, {});
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["firstRun"], true);
    // as play begins, at 5, 10, ... 65 s and at quit
    EXPECT_EQ(first["events"]["SavingProfileData"], 1 + 65 / 5 + 1);
    EXPECT_EQ(first["saveFile"], (dir / "playerdataV2.bin").string());
    EXPECT_EQ(first["currentSweet"], "UID_APPLEBOILED");
    EXPECT_EQ(first["contractIndex"], 0);
    EXPECT_GT(first["exportLimit"].get<double>(), 0);
    EXPECT_NEAR(first["playTime"].get<double>(), 70, 0.5);
    EXPECT_TRUE(std::filesystem::exists(dir / "playerdataV2.bin"));

    const auto second = RunGame(dir, {"--clock-offset-seconds", "7200"});
    ASSERT_TRUE(second.is_object());
    EXPECT_EQ(second["firstRun"], false);
    EXPECT_EQ(second["events"]["LoadingProfileData"], 1);
    // The first session's clock ran 70 s ahead of the machine's; real seconds between runs add a few.
    const int away = second["timeAway"];
    EXPECT_GE(away, 7200 - 70);
    EXPECT_LE(away, 7200 - 70 + 60);
    EXPECT_NEAR(second["playTime"].get<double>(), 140, 1);
    std::filesystem::remove_all(dir);
}

// A save file that cannot be written (here a folder stands in its place): the player is told as play
// begins, and the save is retried every 30 s as the log says.
TEST(HeadlessSave, ASaveThatCannotBeWrittenIsToldAtOnceAndRetried) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("caramora-unsaved-run-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    for (const char* name : {"playerdataV2.bin", "playerdataV2.bin.bak"})
        std::filesystem::create_directories(dir / name / "held");
    const auto state = testing_support::RunHeadless({"--headless", "--seconds", "35", "--fps", "10"}, dir);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["events"]["SavingProfileData"], 3);  // as play begins, the retry at 30 s, at quit
    // "Progress not saved" is up long before the first timed save.
    EXPECT_EQ(state["openMenus"], nlohmann::json::array({"GenericPopup"}));
    std::filesystem::remove_all(dir);
}

}  // namespace
