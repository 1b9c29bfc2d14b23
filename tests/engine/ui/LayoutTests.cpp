#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSizes.h"
#include "engine/ui/UiWalk.h"
#include "tests/engine/ui/UiFixture.h"

using eng::ui::Rect;
using eng::ui::RectTransform;

namespace {

class Layout : public ::testing::Test, public testing_support::UiFixture {};

// In canvas units with the parent's place already added in, not relative to the parent. The object
// must have a RectTransform.
Rect Of(eng::Object& o) {
    return o.GetComponent<RectTransform>()->LocalRect();
}

}  // namespace

TEST_F(Layout, AnchorsPivotAndSizeAgainstTheParent) {
    // The size is the anchors' span of the parent plus `size`, and the pivot lands on the anchor
    // plus `position`. Second case: the anchor is the parent's centre (300, 150), and half of 100
    // x 40 back from it gives (250, 130).
    struct Case {
        eng::Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    // Parent: 400 x 200 at (100, 50).
    const Case cases[] = {
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {110, 70, 50, 30}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 40}, {250, 130, 100, 40}},
        {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 20}, {475, 225, 20, 20}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -20}, {110, 60, 380, 180}},  // stretched, inset 10
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {100, 210, 400, 40}},    // top strip
    };
    eng::Object& parent = Box("Parent", 100, 50, 400, 200);
    for (const Case& c : cases) {
        eng::Object& child = parent.CreateChild("Child");
        auto& r = child.AddComponent<RectTransform>();
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = c.position;
        r.sizeDelta = c.size;
        EXPECT_EQ(r.LocalRect(), c.expected);
    }
}

TEST_F(Layout, CanvasScalesToTheReferenceHeight) {
    eng::Screen::SetSize(2560, 1440);
    // 1440 / 720 gives a scale of 2, so canvas units double into screen pixels.
    eng::Object& box = Box("B", 10, 10, 100, 50);
    EXPECT_EQ(box.GetComponent<RectTransform>()->ScreenRect(), (Rect{20, 20, 200, 100}));
}

TEST_F(Layout, TheReferenceSizeFitsOnEveryScreenShape) {
    struct Case {
        int width, height;
        Rect canvasUnits;
    };
    // On its side 1280x720 units always fit, the spare room going to the longer side; held upright
    // (a phone, a tablet) the canvas is 720 units wide, however tall.
    const Case cases[] = {
        {720, 1280, {0, 0, 720, 1280}},   {1080, 2340, {0, 0, 720, 1560}}, {768, 1024, {0, 0, 720, 960}},
        {1024, 768, {0, 0, 1280, 960}},   {1920, 1080, {0, 0, 1280, 720}}, {2340, 1080, {0, 0, 1560, 720}},
        {1000, 1000, {0, 0, 1280, 1280}},
    };
    const auto& c = *canvas->GetComponent<eng::ui::Canvas>();
    for (const Case& k : cases) {
        eng::Screen::SetSize(k.width, k.height);
        const Rect r = c.CanvasRect();
        EXPECT_NEAR(r.width, k.canvasUnits.width, 0.01f) << k.width << "x" << k.height;
        EXPECT_NEAR(r.height, k.canvasUnits.height, 0.01f) << k.width << "x" << k.height;
    }
}

// A phone held upright: 390x844 CSS pixels drawn at twice that; the canvas is 720 units wide, so a
// unit is 0.54 CSS pixels.
class PhoneLayout : public Layout {
protected:
    PhoneLayout() {
        eng::Screen::SetSize(780, 1688);
        eng::Screen::SetPixelsPerPoint(2);
        auto& c = *canvas->GetComponent<eng::ui::Canvas>();
        c.minTextPoints = 12;
        c.minControlPoints = 44;
        button = &Box("Button", 100, 100, 200, 60);
        Picture(*button);
        button->AddComponent<eng::ui::Button>();
        eng::Object& label = button->CreateChild("Label");
        label.AddComponent<RectTransform>().Stretch();
        label.AddComponent<eng::ui::Text>().text = "Buy";
        label.GetComponent<eng::ui::Text>()->fontSize = 20;
    }
    eng::ui::UiSizes::Report Below() { return eng::ui::UiSizes::Below(*rt, 12, 44); }
    eng::Object* button = nullptr;
};

TEST_F(PhoneLayout, SmallControlsGrowAboutTheirCentreAndTextToTheSmallestLegibleSize) {
    const float scale = 780.0f / 720;
    const auto drawn = eng::ui::UiWalk::Collect(*rt);
    ASSERT_EQ(drawn.size(), 2u);
    // 200x60 units are 108x32.5 CSS pixels: the height grows to 44 about the same centre.
    const Rect r = drawn[0].rect;
    EXPECT_NEAR(r.width, 200 * scale, 0.01f);
    EXPECT_NEAR(r.height, 88, 0.01f);
    EXPECT_NEAR(r.Center().y, 130 * scale, 0.01f);
    // The label does not grow with the height alone, which would push it out of the button's width:
    // it is drawn at the smallest legible size (12 points, 24 pixels).
    EXPECT_NEAR(drawn[1].scale, 24 / (20 * scale), 0.01f);
    const auto report = Below();
    EXPECT_TRUE(report.smallText.empty());
    EXPECT_TRUE(report.smallControls.empty());
}

TEST_F(PhoneLayout, WithoutTheSmallestSizesTheMeasureNamesWhatIsTooSmall) {
    auto& c = *canvas->GetComponent<eng::ui::Canvas>();
    c.minTextPoints = c.minControlPoints = 0;
    const auto report = Below();
    ASSERT_EQ(report.smallText.size(), 1u);
    EXPECT_EQ(report.smallText[0].path, "Canvas/Button/Label");
    EXPECT_NEAR(report.smallText[0].points, 20 * 780.0f / 720 / 2, 0.01f);
    ASSERT_EQ(report.smallControls.size(), 1u);
    EXPECT_EQ(report.smallControls[0].path, "Canvas/Button");
    // Hidden controls are not measured.
    button->SetActive(false);
    EXPECT_TRUE(Below().smallControls.empty());
}

TEST_F(Layout, APanelWiderThanItsParentShrinksToFitAndAnUprightPlacementTakesOverWhenTurned) {
    eng::Screen::SetSize(720, 1280);
    eng::Object& panel = Box("Panel", 0, 0, 1000, 400);
    Picture(panel);
    auto& rect = *panel.GetComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {};
    rect.shrinkToFit = true;
    const Rect drawn = eng::ui::UiWalk::Collect(*rt)[0].rect;
    EXPECT_NEAR(drawn.width, 720 * 0.96f, 0.01f);
    EXPECT_NEAR(drawn.Center().x, 360, 0.01f);
    eng::Object& slot = Box("Slot", 500, 10, 260, 64);
    slot.GetComponent<RectTransform>()->PlaceUpright({8, 10}, {170, 64});
    EXPECT_EQ(Of(slot), (Rect{8, 10, 170, 64}));
    eng::Screen::SetSize(1280, 720);
    EXPECT_EQ(Of(slot), (Rect{500, 10, 260, 64}));
}

TEST_F(Layout, TransformScaleGrowsAnElementAndItsChildrenAboutItsCentre) {
    eng::Object& tab = Box("Tab", 100, 100, 200, 80);
    // Bottom-left corner at (100, 100), centre at (200, 140).
    Picture(tab);
    eng::Object& label = tab.CreateChild("Label");
    label.AddComponent<RectTransform>().Stretch(10);
    Picture(label);
    // The tab grows to 300 x 120 about (200, 140), hence (50, 80). The label, inset by 10, grows
    // about the same centre from 180 x 60 to 270 x 90.
    tab.transform().localScale = {1.5f, 1.5f, 1.5f};
    const auto drawn = eng::ui::UiWalk::Collect(*rt);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].rect, (Rect{50, 80, 300, 120}));
    EXPECT_EQ(drawn[1].rect, (Rect{65, 95, 270, 90}));
    EXPECT_FLOAT_EQ(drawn[1].scale, 1.5f);
}

TEST_F(Layout, VerticalGroupStacksFromTheTopAndFitsItsContent) {
    eng::Object& list = Box("List", 0, 0, 300, 600);
    auto& group = list.AddComponent<eng::ui::VerticalLayoutGroup>();
    group.padding = {10, 10, 5, 5};
    group.spacing = 4;
    group.fitContent = true;
    eng::Object& a = Box("A", 0, 0, 50, 100, &list);
    eng::Object& hidden = Box("Hidden", 0, 0, 50, 999, &list);
    hidden.SetActive(false);
    eng::Object& b = Box("B", 0, 0, 50, 60, &list);
    eng::ui::LayoutGroup::ApplyAll(*canvas);
    // The inactive child takes neither height nor spacing, so the list shrinks from 600 to 174. A
    // child's width becomes 300 less the 10 on either side.
    EXPECT_FLOAT_EQ(Of(list).height, 5 + 100 + 4 + 60 + 5);
    EXPECT_EQ(Of(a), (Rect{10, Of(list).yMax() - 5 - 100, 280, 100}));
    EXPECT_EQ(Of(b), (Rect{10, Of(a).y - 4 - 60, 280, 60}));
}

TEST_F(Layout, AGroupPlacesAChildInThePlacementTheScreenUses) {
    eng::Object& column = Box("Column", 0, 0, 200, 600);
    auto& group = column.AddComponent<eng::ui::VerticalLayoutGroup>();
    group.spacing = 10;
    group.controlChildCrossSize = false;
    eng::Object& first = Box("First", 0, 0, 80, 80, &column);
    eng::Object& second = Box("Second", 0, 0, 80, 80, &column);
    for (eng::Object* child : {&first, &second})
        child->GetComponent<RectTransform>()->PlaceUpright({}, {120, 100});
    eng::Screen::SetSize(720, 1280);
    eng::ui::LayoutGroup::ApplyAll(*canvas);
    // Upright, the children stack at their upright size...
    EXPECT_EQ(Of(first), (Rect{0, 500, 120, 100}));
    EXPECT_EQ(Of(second), (Rect{0, 390, 120, 100}));
    // ...and turned back on its side the group stacks them at their own size again.
    eng::Screen::SetSize(1280, 720);
    eng::ui::LayoutGroup::ApplyAll(*canvas);
    EXPECT_EQ(Of(first), (Rect{0, 520, 80, 80}));
    EXPECT_EQ(Of(second), (Rect{0, 430, 80, 80}));
}

TEST_F(Layout, AGroupThatFitsItsContentFitsThePlacementInUse) {
    eng::Object& row = Box("Row", 0, 0, 10, 60);
    row.GetComponent<RectTransform>()->PlaceUpright({0, 0}, {10, 84});
    auto& group = row.AddComponent<eng::ui::HorizontalLayoutGroup>();
    group.spacing = 10;
    group.fitContent = true;
    for (const char* name : {"A", "B"})
        Box(name, 0, 0, 100, 60, &row).GetComponent<RectTransform>()->PlaceUpright({}, {150, 84});
    eng::Screen::SetSize(720, 1280);
    eng::ui::LayoutGroup::ApplyAll(*canvas);
    EXPECT_EQ(Of(row).width, 310);
    eng::Screen::SetSize(1280, 720);
    eng::ui::LayoutGroup::ApplyAll(*canvas);
    EXPECT_EQ(Of(row).width, 210);
}

TEST_F(Layout, HorizontalGroupKeepsChildWidths) {
    eng::Object& row = Box("Row", 0, 0, 500, 80);
    row.AddComponent<eng::ui::HorizontalLayoutGroup>().spacing = 10;
    eng::Object& a = Box("A", 0, 0, 120, 10, &row);
    eng::Object& b = Box("B", 0, 0, 70, 10, &row);
    eng::ui::LayoutGroup::ApplyAll(*canvas);
    // Widths stay as given, while heights are stretched from 10 to the row's 80. B starts at 120 +
    // 10.
    EXPECT_EQ(Of(a), (Rect{0, 0, 120, 80}));
    EXPECT_EQ(Of(b), (Rect{130, 0, 70, 80}));
}

TEST_F(Layout, GridFillsRowsAndCountsColumnsThatFit) {
    eng::Object& grid = Box("Grid", 0, 0, 350, 400);
    auto& g = grid.AddComponent<eng::ui::GridLayoutGroup>();
    g.cellSize = {100, 50};
    g.cellSpacing = {20, 10};
    for (int i = 0; i < 5; ++i) Box("Cell" + std::to_string(i), 0, 0, 1, 1, &grid);
    eng::ui::LayoutGroup::ApplyAll(*canvas);
    EXPECT_EQ(g.ColumnCount(), 3);  // 3 x 100 + 2 x 20 = 340 fits in 350
    // Rows fill from the top, counted from 0: Cell4 is column 1 of row 1, so x = 120 and y = 400 -
    // 50 - 10 - 50 = 290.
    EXPECT_EQ(Of(*grid.FindChild("Cell2")), (Rect{240, 350, 100, 50}));
    EXPECT_EQ(Of(*grid.FindChild("Cell4")), (Rect{120, 290, 100, 50}));
}
