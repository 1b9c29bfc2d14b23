#include <gtest/gtest.h>

#include "engine/platform/Resources.h"
#include "engine/script/UiFit.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class Fit : public ::testing::Test, public testing_support::UiFixture {
protected:
    eng::ui::Text& Label(const std::string& name, const std::string& words, float x, float y, float w,
                         float h, eng::Object* parent = nullptr) {
        auto& text = Box(name, x, y, w, h, parent).AddComponent<eng::ui::Text>();
        text.text = words;
        text.fontSize = 28;
        return text;
    }
    std::vector<std::string> Cut() {
        std::string error;
        const auto cut = fit.CutText(*rt, error);
        EXPECT_TRUE(cut) << error;
        return cut.value_or(std::vector<std::string>{});
    }
    eng::UiFit fit{eng::Resources::DefaultContentRoot()};
};

bool Names(const std::vector<std::string>& lines, const std::string& what) {
    for (const auto& line : lines)
        if (line.find(what) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(Fit, TextThatLeavesItsRectangleOrTheScreenIsNamedAndAListScrolledPartWayIsNot) {
    Label("Fits", "Contract 1", 100, 600, 240, 60);
    Label("TooLong", "Unbreakable", 100, 500, 60, 60);
    Label("OffScreen", "00:10", 1230, 400, 120, 40);
    // A list clips a row that is scrolled half out of it: that is no fault.
    eng::Object& list = Box("List", 100, 100, 400, 200);
    list.AddComponent<eng::ui::RectMask>();
    Label("HalfScrolled", "Sugar Dispenser", 0, 180, 300, 40, &list);
    const auto cut = Cut();
    ASSERT_EQ(cut.size(), 2u) << ::testing::PrintToString(cut);
    EXPECT_TRUE(Names(cut, "Canvas/TooLong \"Unbreakable\" runs out of its rectangle"));
    EXPECT_TRUE(Names(cut, "Canvas/OffScreen \"00:10\" runs off the screen"));
}

TEST_F(Fit, CountsTheLinesALabelBreaksInto) {
    auto& narrow = Label("Narrow", "Contract 1", 100, 600, 120, 60);
    auto& wide = Label("Wide", "Contract 1", 100, 500, 240, 60);
    std::string error;
    EXPECT_EQ(fit.Lines(*rt, narrow.gameObject(), error), 2);
    EXPECT_EQ(fit.Lines(*rt, wide.gameObject(), error), 1);
    wide.gameObject().SetActive(false);
    EXPECT_FALSE(fit.Lines(*rt, wide.gameObject(), error));
}

TEST_F(Fit, PiecesCloserThanTheGapOrOffTheScreenAreNamed) {
    Picture(Box("Money", 10, 640, 200, 60));
    Picture(Box("Stats", 220, 640, 80, 60));      // 10 px right of the money
    Picture(Box("Info", 295, 640, 80, 60));       // over the stats button
    Picture(Box("Settings", 1240, 640, 80, 60));  // half off the right edge
    Label("Empty", "", 0, 600, 1280, 120);        // an empty label draws nothing
    std::vector<const eng::Object*> pieces;
    for (const auto& child : canvas->Children()) pieces.push_back(child.get());
    const auto crowded = eng::UiFit::Crowded(*rt, pieces, 12);
    ASSERT_EQ(crowded.size(), 3u) << ::testing::PrintToString(crowded);
    EXPECT_TRUE(Names(crowded, "Canvas/Money and Canvas/Stats are 10.0 px apart"));
    EXPECT_TRUE(Names(crowded, "Canvas/Stats and Canvas/Info are -5.0 px apart"));
    EXPECT_TRUE(Names(crowded, "Canvas/Settings leaves the screen"));
    EXPECT_EQ(eng::UiFit::Crowded(*rt, pieces, 2).size(), 2u);
}

// A row scrolled half out of its list shows only its upper half: that half is what may crowd.
TEST_F(Fit, APieceHalfScrolledOutOfItsListCrowdsOnlyWithWhatShows) {
    eng::Object& list = Box("List", 100, 100, 400, 200);
    list.AddComponent<eng::ui::RectMask>();
    eng::Object& row = Box("HalfScrolled", 0, -30, 300, 60, &list);
    Picture(row);
    eng::Object& footer = Box("Footer", 100, 40, 400, 50);  // 10 px under the list
    Picture(footer);
    EXPECT_EQ(eng::UiFit::Crowded(*rt, {&row, &footer}, 8), std::vector<std::string>{});
    const auto crowded = eng::UiFit::Crowded(*rt, {&row, &footer}, 12);
    ASSERT_EQ(crowded.size(), 1u) << ::testing::PrintToString(crowded);
    EXPECT_TRUE(Names(crowded, "Canvas/List/HalfScrolled and Canvas/Footer are 10.0 px apart"));
}
