// The real binary, headless, laid out on the screen shapes players have (phones upright and on their
// side, tablets, monitors): every control of a first run must be reachable by the pointer, large
// enough for a thumb, with text large enough to read and in its place; held upright (phones, tablets)
// the top bar and the notices fit the width and the menus use it.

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

// A screen held upright, and how it is run: a phone's browser draws 2 pixels to a CSS pixel (or
// more, capped at 2), which makes a canvas unit about half a point.
struct Upright {
    const char* name;
    const char* arguments;
};

void PrintTo(const Upright& screen, std::ostream* out) {
    *out << screen.name;
}

class UprightScreen : public testing::TestWithParam<Upright> {};

TEST_P(UprightScreen, TheTopBarTheNoticesAndTheMenusFitTheWidth) {
    const Upright screen = GetParam();
    GameProcess game(std::string("screen-sizes/upright-") + screen.name);
    const auto run = game.Headless(GameProcess::Script("upright-menus.script"), screen.arguments);
    EXPECT_EQ(run.exitCode, 0) << EndOfLog(run.log);
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, UprightScreen,
                         testing::Values(Upright{"720x1280", " --window 720x1280"},
                                         Upright{"1080x2340", " --window 1080x2340"},
                                         Upright{"tablet768x1024", " --window 768x1024"},
                                         Upright{"phone390x844", " --window 780x1688 --pixel-ratio 2"},
                                         Upright{"phone360x640", " --window 720x1280 --pixel-ratio 2"}),
                         [](const testing::TestParamInfo<Upright>& info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(PhonesTabletsAndMonitors, ScreenSize,
                         testing::Values("720x1280", "1080x2340", "768x1024", "1024x768", "1280x720",
                                         "1920x1080", "2340x1080"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
