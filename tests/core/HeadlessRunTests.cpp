/*
 * Runs the game without a window for a set time and checks the JSON state it returns, then checks
 * how command-line options are parsed. The helper passes the arguments and a temporary folder to
 * the shared runner and removes the folder before the state is examined. The parsing tests need no
 * running game: they look at the returned options or, for a refusal, at the error text.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "src/boot/HeadlessRunner.h"
#include "tests/common/HeadlessRun.h"
#include "tests/common/TestRuntime.h"

namespace {

nlohmann::json RunHeadless(const std::vector<std::string>& args) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("caramora-run-" + std::to_string(::getpid()));
    // The namespace is needed to reach the shared helper of the same name, which also takes the
    // folder.
    nlohmann::json state = testing_support::RunHeadless(args, dir);
    std::filesystem::remove_all(dir);
    return state;
}

}  // namespace

TEST(HeadlessRun, FiveSecondsBootTheGameAndReportTheStartUpEvents) {
    const auto state = RunHeadless({"--headless", "--seconds", "5", "--fps", "30"});
    ASSERT_TRUE(state.is_object());
    // Five seconds at 30 frames a second make 150 frames.
    EXPECT_EQ(state["frames"], 150);
    // Compared with a small tolerance, because a thirtieth of a second has no exact binary form
    // and the sum of the steps may be slightly off.
    EXPECT_NEAR(state["gameSeconds"].get<double>(), 5.0, 1e-9);
    std::vector<std::string> startup;
    // Picks the four expected events out of the list in the order they were sent, so other events
    // between them do not matter but a wrong order or a repeat does.
    for (const auto& name : state["startupOrder"]) {
        const std::string n = name;
        if (n == "PreloaderFinished" || n == "AfterPreloaderFinished" || n == "FactorySceneLoaded" ||
            n == "BuildingSpawnerCreateAllBuildings")
            startup.push_back(n);
    }
    EXPECT_EQ(startup, (std::vector<std::string>{"PreloaderFinished", "AfterPreloaderFinished",
                                                 "FactorySceneLoaded", "BuildingSpawnerCreateAllBuildings"}));
    for (const char* name : {"PreloaderFinished", "AfterPreloaderFinished", "FactorySceneLoaded",
                             "BuildingSpawnerCreateAllBuildings"})
        EXPECT_EQ(state["events"][name], 1) << name;
}

TEST(LaunchOptions, RejectsWhatItCannotUse) {
    // The first entry spells out its type, and the type of the whole list follows from it. The
    // value 1e999 is beyond the range of a double. The sizes 100x1280 and 720x99999 are well
    // formed but still refused, while 720x1280 is accepted further down.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--seconds"},
                                                {"--seconds", "abc"},
                                                {"--seconds", "-1"},
                                                {"--fps", "0"},
                                                {"--frobnicate"},
                                                {"--clock-offset-seconds", "1e999"},
                                                {"--window", "720"},
                                                {"--window", "720x"},
                                                {"--window", "x1280"},
                                                {"--window", "100x1280"},
                                                {"--window", "720x99999"},
                                                {"--window", "720x1280x2"},
                                                {"--window", "-720x1280"}}) {
        // Declared anew for each entry, so a message left from an earlier one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(Caramora::LaunchOptions::Parse(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    const auto ok = Caramora::LaunchOptions::Parse({"--clock-offset-seconds", "7200", "--headless"}, error);
    ASSERT_TRUE(ok);
    EXPECT_DOUBLE_EQ(ok->clockOffsetSeconds, 7200);
    EXPECT_TRUE(ok->headless);
    // Options that were not given stay empty, which keeps them apart from a given value.
    EXPECT_FALSE(ok->seconds);
    EXPECT_FALSE(ok->window);
    const auto phone = Caramora::LaunchOptions::Parse({"--window", "720x1280"}, error);
    // Tests the result before its window, since both may be empty and the next lines read through
    // them.
    ASSERT_TRUE(phone && phone->window);
    EXPECT_EQ(phone->window->width, 720);
    EXPECT_EQ(phone->window->height, 1280);
    const auto trusted =
        Caramora::LaunchOptions::Parse({"--backend", "https://h:1", "--backend-ca", "ca.pem"}, error);
    ASSERT_TRUE(trusted);
    EXPECT_EQ(trusted->backendCa, "ca.pem");
}
