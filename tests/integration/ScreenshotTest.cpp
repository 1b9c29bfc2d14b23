// Starts the real game in a window under Xvfb, lets a script take a screenshot, and looks at the
// picture: the world is drawn (not one flat colour) and the top bar shows its text. The PNG stays
// in the build folder (artifacts/) for people to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace fs = std::filesystem;

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char* At(int x, int y) const {
        return &rgb[static_cast<std::size_t>((y * width + x) * 3)];
    }
    // Pixels in the box (top-left corner, y down) that are near white.
    int Whitish(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (const unsigned char* p = At(x, y); p[0] > 225 && p[1] > 225 && p[2] > 225) ++n;
        return n;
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

bool HaveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

}  // namespace

TEST(Screenshot, TheWindowShowsTheWorldAndTheTopBarText) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path artifacts = CARAMORA_ARTIFACT_DIR;
    const fs::path work = artifacts / "screenshot-run";
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path shot = artifacts / "screenshot.png";
    fs::remove(shot);
    std::ofstream(work / "shot.script")
        << "wait 4\n"
        // The money counter follows the wallet (the starting money plus what the first seconds
        // earned); a first run holds no gems.
        << "expect-text HUDCanvas/TopBarContainer/Gems/GemsText <sprite=0> 0\n"
        << "screenshot " << shot.string() << "\n"
        << "quit\n";
    // The software GL driver keeps allocations of its own until exit; they are not ours to report.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' " +
                                std::string(CARAMORA_BINARY) + " --script " +
                                (work / "shot.script").string() + " --data-dir " + (work / "data").string() +
                                " > " + (work / "log.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (work / "log.txt").string();

    const Picture picture = Load(shot);
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    std::set<int> colours;
    for (int y = 0; y < picture.height; y += 4)
        for (int x = 0; x < picture.width; x += 4) {
            const unsigned char* p = picture.At(x, y);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 50u) << "the picture is nearly one colour";
    // The money counter sits in the top bar between x 170 and 430; its text and coin are light on
    // the bar's pink, and the sky-blue sea below the bar has nothing near white.
    EXPECT_GT(picture.Whitish(170, 0, 430, 84), 40) << "no text drawn in the top bar";
    EXPECT_EQ(picture.Whitish(0, 300, 100, 340), 0);
}
