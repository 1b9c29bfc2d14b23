// The real binary, headless, laid out on the screen shapes players have (phones upright and on their
// side, tablets, monitors): every control of a first run must be reachable by the pointer, large
// enough for a thumb, with text large enough to read; on a phone held upright the menus use its width.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameProcess.h"

using integration::GameProcess;

namespace {

class ScreenSize : public testing::TestWithParam<const char*> {};

std::string EndOfLog(const std::filesystem::path& file) {
    std::ifstream log(file);
    std::stringstream text;
    text << log.rdbuf();
    return text.str().substr(text.str().size() > 1500 ? text.str().size() - 1500 : 0);
}

TEST_P(ScreenSize, EveryButtonCanBePressed) {
    const std::string size = GetParam();
    GameProcess game("screen-sizes/" + size);
    const auto run = game.Headless(GameProcess::Script("every-button.script"), " --window " + size);
    EXPECT_EQ(run.exitCode, 0) << EndOfLog(run.log);
    EXPECT_EQ(run.state["openMenus"], nlohmann::json::array());
}

class PhoneUpright : public testing::TestWithParam<const char*> {};

TEST_P(PhoneUpright, TheUpgradesMenuUsesTheWidth) {
    const std::string size = GetParam();
    GameProcess game("screen-sizes/upright-" + size);
    const auto run = game.Headless(GameProcess::Script("upright-menus.script"), " --window " + size);
    EXPECT_EQ(run.exitCode, 0) << EndOfLog(run.log);
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneUpright, testing::Values("720x1280", "1080x2340"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

INSTANTIATE_TEST_SUITE_P(PhonesTabletsAndMonitors, ScreenSize,
                         testing::Values("720x1280", "1080x2340", "768x1024", "1024x768", "1280x720",
                                         "1920x1080", "2340x1080"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
