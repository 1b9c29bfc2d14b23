/*
 * Swipes through three pages and checks where the content comes to rest. A drag moves the content
 * with the finger; the release picks a page at once, and the frames after it slide the content
 * there. GoToPage picks a page without a finger, with or without the slide. So the chosen page can
 * be read right after the release, but Settle has to run before the resting offset is compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/PageView.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

constexpr float kWidth = 400;

// Three pages of 400x300 in a view at the bottom-left corner of the screen.
class Pages : public ::testing::Test, public testing_support::UiFixture {
protected:
    Pages() {
        eng::Object& view = Box("View", 0, 0, kWidth, 300);
        Picture(view);
        pages = &view.AddComponent<eng::ui::PageView>();
        eng::Object& content = Box("Content", 0, 0, kWidth, 300, &view);
        pages->content = content.GetComponent<eng::ui::RectTransform>();
        for (const char* name : {"Page0", "Page1", "Page2"}) Picture(Box(name, 0, 0, kWidth, 300, &content));
        pages->onPageChanged.AddListener([this](int page) { changes.push_back(page); });
        rt.Frames(1);
    }
    // Presses at x, moves in `steps` equal frames to x + dx, releases.
    void Drag(float x, float dx, int steps) {
        Mouse({x, 150}, true);
        for (int i = 1; i <= steps; ++i)
            Mouse({x + dx * static_cast<float>(i) / static_cast<float>(steps), 150}, true);
        // The last move already reached x + dx, so the release adds no distance.
        Mouse({x + dx, 150}, false);
    }
    // Later pages are reached by moving the content left, to negative x; the sign is turned so
    // that page 1 rests at 400.
    float Offset() const { return -pages->content->anchoredPosition.x; }
    // Gives up after 120 frames, so callers check IsSettled themselves.
    void Settle() {
        for (int i = 0; i < 120 && !pages->IsSettled(); ++i) rt.Frames(1);
    }

    eng::ui::PageView* pages = nullptr;
    std::vector<int> changes;
};

}  // namespace

TEST_F(Pages, TheContentFollowsTheFingerForTheWholeDrag) {
    Mouse({300, 150}, true);
    Mouse({250, 150}, true);
    Mouse({200, 150}, true);
    Mouse({150, 150}, true);
    EXPECT_FLOAT_EQ(Offset(), 150);
    Mouse({150, 150}, false);
}

TEST_F(Pages, ReleasingSnapsToTheNearestPageOrOnPastTheSwipeShare) {
    const struct {
        const char* what;
        float dx;
        int steps;
        int page;
    } cases[] = {
        {"a slow drag over most of a page", -0.7f * kWidth, 14, 1},
        {"a short drag past the swipe share", -(eng::ui::PageView::kSwipeFraction + 0.05f) * kWidth, 5, 1},
        {"a drag short of the swipe share", -(eng::ui::PageView::kSwipeFraction - 0.05f) * kWidth, 5, 0},
        {"back towards the first page", 0.3f * kWidth, 6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Back to the first page without a slide, since the last case may have ended on another.
        // The clear has to follow, as this jump can itself report a change.
        pages->GoToPage(0, false);
        changes.clear();
        Drag(380, c.dx, c.steps);
        EXPECT_EQ(pages->CurrentPage(), c.page);
        Settle();
        EXPECT_TRUE(pages->IsSettled());
        EXPECT_FLOAT_EQ(Offset(), static_cast<float>(c.page) * kWidth);
        EXPECT_EQ(changes, c.page == 0 ? std::vector<int>{} : std::vector<int>{c.page});
    }
}

TEST_F(Pages, GoingToAPageSnapsThereOverFramesAndClampsToThePages) {
    pages->GoToPage(2);
    EXPECT_EQ(changes, std::vector<int>{2});
    // The page and its event came at once; after one frame the offset is still on its way.
    rt.Frames(1);
    EXPECT_GT(Offset(), 0);
    EXPECT_LT(Offset(), 2 * kWidth);
    Settle();
    EXPECT_FLOAT_EQ(Offset(), 2 * kWidth);
    pages->GoToPage(7, false);
    EXPECT_EQ(pages->CurrentPage(), 2);
    EXPECT_EQ(changes, std::vector<int>{2}) << "staying on a page is no change";
    pages->GoToPage(-1, false);
    EXPECT_EQ(pages->CurrentPage(), 0);
    EXPECT_FLOAT_EQ(Offset(), 0);
}

TEST_F(Pages, WithoutDraggingTheFingerMovesNothingButCodeStillSnaps) {
    pages->draggable = false;
    // As long a drag as the slow one that turns the page when dragging is on.
    Drag(380, -0.7f * kWidth, 10);
    EXPECT_EQ(pages->CurrentPage(), 0);
    EXPECT_FLOAT_EQ(Offset(), 0);
    pages->GoToPage(1);
    Settle();
    EXPECT_TRUE(pages->IsSettled());
    EXPECT_FLOAT_EQ(Offset(), kWidth);
}

TEST_F(Pages, ASidewaysSwipeOverAVerticalListTurnsThePageAndAnUpwardOneScrollsTheList) {
    eng::Object& page = *pages->content->gameObject().FindChild("Page0");
    eng::Object& list = Box("List", 0, 0, kWidth, 300, &page);
    Picture(list);
    auto& scroll = list.AddComponent<eng::ui::ScrollRect>();
    // Rows of 600 in a list of 300, with their tops level, leave 300 to scroll.
    eng::Object& rows = Box("Rows", 0, -300, kWidth, 600, &list);
    scroll.content = rows.GetComponent<eng::ui::RectTransform>();
    rt.Frames(1);

    // Moving 150 up and nothing sideways goes to the list, and the page stays. The later drag of
    // 240 to the left starts over the same list but goes to the pages, and it is past half of 400.
    Mouse({200, 100}, true);
    for (int i = 1; i <= 5; ++i) Mouse({200, 100 + 30.0f * static_cast<float>(i)}, true);
    Mouse({200, 250}, false);
    EXPECT_EQ(pages->CurrentPage(), 0);
    EXPECT_LT(scroll.VerticalNormalizedPosition(), 1);

    Drag(380, -0.6f * kWidth, 10);
    EXPECT_EQ(pages->CurrentPage(), 1);
}
