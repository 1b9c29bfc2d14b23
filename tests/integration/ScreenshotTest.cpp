// Starts the real game in a window under Xvfb, lets a shipped script take a screenshot, and looks at
// the picture. The PNGs stay in the build folder (artifacts/screenshots/) for people to look at.

#include <gtest/gtest.h>

#include <set>

#include "GameProcess.h"
#include "tests/common/Prerequisite.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace fs = std::filesystem;
using integration::GameProcess;

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char* At(int x, int y) const {
        return &rgb[static_cast<std::size_t>((y * width + x) * 3)];
    }
    // Pixels in the box (top-left corner, y down) whose colour passes the test.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (const unsigned char* p = At(x, y); test(p[0], p[1], p[2])) ++n;
        return n;
    }
    int Whitish(int x0, int y0, int x1, int y1) const {
        return Count(x0, y0, x1, y1, [](int r, int g, int b) { return r > 225 && g > 225 && b > 225; });
    }
    // The sky-blue sea around the island.
    int Sea(int x0, int y0, int x1, int y1) const {
        return Count(x0, y0, x1, y1, [](int r, int g, int b) { return b > 170 && b > r + 40 && g > r; });
    }
    std::size_t Colours() const {
        std::set<int> colours;
        for (int y = 0; y < height; y += 4)
            for (int x = 0; x < width; x += 4) {
                const unsigned char* p = At(x, y);
                colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
            }
        return colours.size();
    }
};

Picture Load(const fs::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (data) {
        p.rgb.assign(data, data + static_cast<std::size_t>(p.width * p.height * 3));
        stbi_image_free(data);
    }
    return p;
}

Picture LoadShot(const fs::path& file) {
    Picture p = Load(file);
    EXPECT_EQ(p.width, 1280);
    EXPECT_EQ(p.height, 720);
    return p;
}

// Plays the script in a window and loads the picture it took.
Picture Shoot(const std::string& script, const std::string& picture) {
    GameProcess game("screenshots/" + script);
    const auto run = game.Windowed(GameProcess::Script(script + ".script"));
    EXPECT_EQ(run.exitCode, 0) << "see " << run.log;
    return LoadShot(game.Work() / picture);
}

int Brightness(const Picture& p, int x, int y) {
    const unsigned char* c = p.At(x, y);
    return c[0] + c[1] + c[2];
}

class Screenshot : public testing::Test {
protected:
    void SetUp() override {
        if (!GameProcess::HaveXvfb())
            CARAMORA_MISSING_PREREQUISITE("xvfb-run is not installed (scripts/setup installs xvfb)");
    }
};

}  // namespace

TEST_F(Screenshot, TheWindowShowsTheWorldAndTheTopBarText) {
    const Picture picture = Shoot("screenshot-world", "world.png");
    ASSERT_FALSE(picture.rgb.empty());
    EXPECT_GT(picture.Colours(), 50u) << "the picture is nearly one colour";
    // The money counter sits in the top bar between x 170 and 430; its text and coin are light on
    // the bar's pink, and the sea below the bar has nothing near white.
    EXPECT_GT(picture.Whitish(170, 0, 430, 84), 40) << "no text drawn in the top bar";
    EXPECT_EQ(picture.Whitish(0, 300, 100, 340), 0);
    EXPECT_GT(picture.Sea(0, 300, 100, 340), 1000);
}

TEST_F(Screenshot, TheUpgradesMenuCoversTheWorldWithItsRows) {
    const Picture picture = Shoot("screenshot-upgrades", "upgrades-menu.png");
    ASSERT_FALSE(picture.rgb.empty());
    // The menu hides the world below the top bar (no sea beside the list), and the rows are white
    // cards with three quotes each.
    EXPECT_EQ(picture.Sea(0, 100, 260, 720) + picture.Sea(1020, 300, 1280, 720), 0);
    EXPECT_GT(picture.Whitish(260, 200, 1020, 700), 100000) << "no rows drawn";
    EXPECT_GT(picture.Colours(), 50u);
}

TEST_F(Screenshot, TheContractPopupShowsOverTheWorld) {
    const Picture picture = Shoot("screenshot-contract", "contract-popup.png");
    ASSERT_FALSE(picture.rgb.empty());
    // The popup's panel sits in the middle; the dimmed world still shows around it.
    EXPECT_GT(
        picture.Count(440, 250, 840, 470, [](int r, int g, int b) { return r > 200 && g > 190 && b > 170; }),
        20000)
        << "no popup panel in the middle";
    EXPECT_GT(picture.Colours(), 50u);
}

// The settings reach the window: with post-processing the picture's corners are darkened, with
// shadows the ground under the trees is, and switching both off (and the 30 fps lock) takes effect at once.
TEST_F(Screenshot, TheGraphicsSettingsChangeThePictureAndTheFrameRate) {
    GameProcess game("screenshots/screenshot-graphics");
    const auto run = game.Windowed(GameProcess::Script("screenshot-graphics.script"));
    ASSERT_EQ(run.exitCode, 0) << "see " << run.log;
    const Picture on = LoadShot(game.Work() / "graphics-on.png");
    const Picture off = LoadShot(game.Work() / "graphics-off.png");
    ASSERT_FALSE(on.rgb.empty() || off.rgb.empty());
    EXPECT_LT(Brightness(on, 4, 715), Brightness(off, 4, 715) - 20) << "no darkened corner";
    const auto darkGround = [](int r, int g, int b) { return g > r && g > b && g < 140; };
    EXPECT_GT(on.Count(300, 150, 950, 560, darkGround), off.Count(300, 150, 950, 560, darkGround) + 500)
        << "no shadows on the island";
    EXPECT_EQ(
        run.state["windowGraphics"],
        (nlohmann::json{{"targetFrameRate", 60}, {"vSyncCount", 1}, {"shadows", false}, {"postFx", false}}));
}

namespace {

struct Shape {
    int width, height;
    friend void PrintTo(const Shape& s, std::ostream* out) { *out << s.width << "x" << s.height; }
};

class ScreenshotAtSize : public testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        if (!GameProcess::HaveXvfb())
            CARAMORA_MISSING_PREREQUISITE("xvfb-run is not installed (scripts/setup installs xvfb)");
    }
};

}  // namespace

// The same three pictures on a phone held upright, an old monitor and a large one; they stay in
// artifacts/screenshots/sizes/ for people to look at.
TEST_P(ScreenshotAtSize, TheWorldTheMenuAndThePopupFillTheWindow) {
    const Shape shape = GetParam();
    const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    GameProcess game("screenshots/sizes/" + size);
    const auto run = game.Windowed(GameProcess::Script("screenshot-sizes.script"), " --window " + size);
    ASSERT_EQ(run.exitCode, 0) << "see " << run.log;
    for (const char* name : {"world.png", "upgrades-menu.png", "contract-popup.png"}) {
        const Picture picture = Load(game.Work() / name);
        ASSERT_EQ(picture.width, shape.width) << name;
        ASSERT_EQ(picture.height, shape.height) << name;
        EXPECT_GT(picture.Colours(), 50u) << name;
    }
    // The menu's rows are white cards down the middle; the popup's panel sits in the middle.
    const Picture menu = Load(game.Work() / "upgrades-menu.png");
    const int w = shape.width, h = shape.height;
    EXPECT_GT(menu.Whitish(w / 4, h / 8, 3 * w / 4, 9 * h / 10), w * h / 60) << "no rows drawn";
    const Picture popup = Load(game.Work() / "contract-popup.png");
    EXPECT_GT(popup.Count(w / 2 - w / 10, h / 2 - h / 10, w / 2 + w / 10, h / 2 + h / 10,
                          [](int r, int g, int b) { return r > 200 && g > 190 && b > 170; }),
              w * h / 50)
        << "no popup panel in the middle";
}

INSTANTIATE_TEST_SUITE_P(PhoneMonitors, ScreenshotAtSize,
                         testing::Values(Shape{720, 1280}, Shape{1024, 768}, Shape{1920, 1080}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });
