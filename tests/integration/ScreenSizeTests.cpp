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

// A screen shape and how the game is started on it. A phone's browser draws 2 pixels to a CSS pixel
// (or more, capped at 2), which makes a canvas unit about half a point.
struct Shape {
    const char* name;
    const char* arguments;
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

std::string NameOf(const testing::TestParamInfo<Shape>& info) {
    return info.param.name;
}

class ScreenSize : public testing::TestWithParam<Shape> {};

std::string EndOfLog(const std::filesystem::path& file) {
    std::ifstream log(file);
    std::stringstream text;
    text << log.rdbuf();
    return text.str().substr(text.str().size() > 1500 ? text.str().size() - 1500 : 0);
}

TEST_P(ScreenSize, EveryButtonCanBePressed) {
    const Shape shape = GetParam();
    GameProcess game(std::string("screen-sizes/") + shape.name);
    const auto run = game.Headless(GameProcess::Script("every-button.script"), shape.arguments);
    EXPECT_EQ(run.exitCode, 0) << EndOfLog(run.log);
    EXPECT_EQ(run.state["openMenus"], nlohmann::json::array());
}

class UprightScreen : public testing::TestWithParam<Shape> {};

TEST_P(UprightScreen, TheTopBarTheNoticesAndTheMenusFitTheWidth) {
    const Shape shape = GetParam();
    GameProcess game(std::string("screen-sizes/upright-") + shape.name);
    const auto run = game.Headless(GameProcess::Script("upright-menus.script"), shape.arguments);
    EXPECT_EQ(run.exitCode, 0) << EndOfLog(run.log);
}

// The whole tutorial: every control it asks for is reachable and the guide's words fit its panel.
TEST_P(UprightScreen, TheTutorialCanBePlayedThrough) {
    const Shape shape = GetParam();
    GameProcess game(std::string("screen-sizes/upright-tutorial-") + shape.name);
    game.WithTutorial();
    const auto run = game.Headless(GameProcess::Script("tutorial.script"), shape.arguments);
    EXPECT_EQ(run.exitCode, 0) << EndOfLog(run.log);
}

constexpr Shape kPhone390x844{"phone390x844", " --window 780x1688 --pixel-ratio 2"};
constexpr Shape kUpright720x1280{"720x1280", " --window 720x1280"};
constexpr Shape kUpright1080x2340{"1080x2340", " --window 1080x2340"};
constexpr Shape kTablet768x1024{"tablet768x1024", " --window 768x1024"};
constexpr Shape kPhone360x640{"phone360x640", " --window 720x1280 --pixel-ratio 2"};

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, UprightScreen,
                         testing::Values(kUpright720x1280, kUpright1080x2340, kTablet768x1024, kPhone390x844,
                                         kPhone360x640),
                         &NameOf);

// The settings and the contract popup, laid out down the screen; on a phone only 640 points tall the
// settings' rows scroll.
class UprightPopups : public testing::TestWithParam<Shape> {};

TEST_P(UprightPopups, LayTheirPartsOutDownTheScreen) {
    const Shape shape = GetParam();
    GameProcess game(std::string("screen-sizes/upright-popups-") + shape.name);
    const auto run = game.Headless(GameProcess::Script("upright-popups.script"), shape.arguments);
    EXPECT_EQ(run.exitCode, 0) << EndOfLog(run.log);
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, UprightPopups,
                         testing::Values(kUpright720x1280, kUpright1080x2340, kTablet768x1024, kPhone390x844,
                                         kPhone360x640),
                         &NameOf);

INSTANTIATE_TEST_SUITE_P(PhonesTabletsAndMonitors, ScreenSize,
                         testing::Values(kUpright720x1280, kUpright1080x2340,
                                         Shape{"768x1024", " --window 768x1024"},
                                         Shape{"1024x768", " --window 1024x768"},
                                         Shape{"1280x720", " --window 1280x720"},
                                         Shape{"1920x1080", " --window 1920x1080"},
                                         Shape{"2340x1080", " --window 2340x1080"}, kPhone390x844),
                         &NameOf);

}  // namespace
