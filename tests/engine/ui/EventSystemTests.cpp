#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class Events : public ::testing::Test, public testing_support::UiFixture {
protected:
    // The listener keeps the caller's pointer, so the counter must live as long as the button can
    // be pressed.
    eng::ui::Button& MakeButton(const std::string& name, float x, float y, int* clicks) {
        eng::Object& o = Box(name, x, y, 100, 50);
        Picture(o);
        auto& b = o.AddComponent<eng::ui::Button>();
        b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    bool Press(eng::Object& o, std::string* why = nullptr) {
        std::string refusal;
        const bool ok = events->Press(o, refusal);
        if (why) *why = refusal;
        return ok;
    }
};

}  // namespace

// Ghost lies over everything up to 200 and Later over (160, 160), but neither catches the pointer,
// so the hit falls through to Front or Back. Front wins at (60, 60) because it was created after
// Back.
TEST_F(Events, HitTestFindsTheFrontMostCatchingGraphic) {
    eng::Object& back = Box("Back", 0, 0, 200, 200);
    Picture(back);
    eng::Object& front = Box("Front", 50, 50, 50, 50);
    Picture(front);
    eng::Object& ghost = Box("Ghost", 0, 0, 200, 200);
    Picture(ghost).raycastTarget = false;
    eng::Object& later = Box("Later", 150, 150, 100, 100);
    Picture(later);
    later.AddComponent<eng::ui::CanvasGroup>().blocksRaycasts = false;

    const std::pair<eng::Vec2, eng::Object*> cases[] = {
        {{60, 60}, &front}, {{10, 10}, &back}, {{160, 160}, &back}, {{500, 500}, nullptr}};
    for (const auto& [at, expected] : cases) {
        eng::ui::Graphic* hit = events->RaycastTop(at);
        EXPECT_EQ(hit ? &hit->gameObject() : nullptr, expected) << at.x << "," << at.y;
    }
}

TEST_F(Events, AHigherSortingCanvasIsHitFirstWhateverItsPlaceInTheScene) {
    eng::Object& overlay = scene->CreateObject("Overlay");
    overlay.AddComponent<eng::ui::Canvas>().sortingOrder = 5;
    Picture(Box("Over", 0, 0, 100, 100, &overlay));
    // Created after the overlay but drawn below it.
    Picture(Box("Under", 0, 0, 100, 100));
    EXPECT_EQ(events->RaycastTop({50, 50})->gameObject().Name(), "Over");
}

// A spans x from 0 to 100 and B from 200 to 300, so the second press starts on A and ends on B,
// and neither counter moves.
TEST_F(Events, ClickNeedsPressAndReleaseOnTheSameButton) {
    int a = 0, b = 0;
    MakeButton("A", 0, 0, &a);
    MakeButton("B", 200, 0, &b);
    Click({50, 25});
    EXPECT_EQ(a, 1);
    Mouse({50, 25}, true);
    Mouse({250, 25}, false);  // released over another button
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(Events, PressRefusesWhatAPlayerCouldNotPress) {
    int clicks = 0;
    auto& button = MakeButton("Button", 0, 0, &clicks);
    eng::Object& label = Box("Label", 0, 0, 10, 10);
    // Each case sets up one obstacle and takes it away again, so that the next starts from a
    // pressable button. The press after the loop proves that nothing was left behind.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> undo;
        eng::Object* target;
        const char* refusal;
    };
    eng::Object* cover = nullptr;
    const Case cases[] = {
        {"hidden", [&] { button.gameObject().SetActive(false); },
         [&] { button.gameObject().SetActive(true); }, &button.gameObject(), "'Button' is not shown"},
        {"switched off", [&] { button.interactable = false; }, [&] { button.interactable = true; },
         &button.gameObject(), "'Button' is not interactable"},
        {"group", [&] { canvas->AddComponent<eng::ui::CanvasGroup>().interactable = false; },
         [&] {
             // The frame lets the removal take effect; a group still in place could spoil the next
             // case's refusal.
             rt->Destroy(*canvas->GetComponent<eng::ui::CanvasGroup>());
             rt.Frames(1);
         },
         &button.gameObject(), "'Button' is not interactable"},
        {"covered",
         [&] {
             cover = &Box("Cover", 0, 0, 300, 300);
             Picture(*cover);
         },
         [&] {
             rt->Destroy(*cover);
             rt.Frames(1);
         },
         &button.gameObject(), "'Button' is covered by 'Cover'"},
        {"not a widget", [] {}, [] {}, &label, "'Label' is not a pressable widget"},
    };
    for (const Case& c : cases) {
        c.arrange();
        std::string why;
        EXPECT_FALSE(Press(*c.target, &why)) << c.name;
        EXPECT_EQ(why, c.refusal) << c.name;
        c.undo();
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Press(button.gameObject()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, RemovedListenersAreNotCalled) {
    int clicks = 0;
    auto& button = MakeButton("Button", 0, 0, &clicks);
    int other = 0;
    const int id = button.onClick.AddListener([&other] { ++other; });
    // Takes away the one listener with this id; the counting one from MakeButton stays.
    button.onClick.RemoveListener(id);
    ASSERT_TRUE(Press(button.gameObject()));
    EXPECT_EQ(other, 0);
    EXPECT_EQ(clicks, 1);
    button.onClick.RemoveAllListeners();
    ASSERT_TRUE(Press(button.gameObject()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, ToggleFlipsAndSliderFollowsTheDrag) {
    eng::Object& t = Box("Toggle", 0, 0, 50, 50);
    Picture(t);
    auto& toggle = t.AddComponent<eng::ui::Toggle>();
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&seen](bool on) { seen.push_back(on); });
    Click({25, 25});
    Click({25, 25});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    eng::Object& s = Box("Slider", 100, 0, 200, 20);
    Picture(s);
    auto& slider = s.AddComponent<eng::ui::Slider>();
    slider.maxValue = 100;
    slider.wholeNumbers = true;
    // The slider runs from x = 100 to 300: (150 - 100) / 200 x 100 = 25. At 400 the pointer is
    // past the end, and the value stops at 100.
    Mouse({150, 10}, true);
    EXPECT_EQ(slider.Value(), 25);
    Mouse({250, 10}, true);
    EXPECT_EQ(slider.Value(), 75);
    Mouse({400, 10}, false);
    EXPECT_EQ(slider.Value(), 100);
}

TEST_F(Events, DraggingAScrollViewDoesNotClickTheButtonUnderTheFinger) {
    eng::Object& view = Box("View", 0, 0, 200, 200);
    Picture(view);
    auto& scroll = view.AddComponent<eng::ui::ScrollRect>();
    // Content of 600 in a view of 200 leaves 400 to scroll. At y = -400 its top meets the view's
    // top, which is position 1.
    eng::Object& content = Box("Content", 0, -400, 200, 600, &view);
    scroll.content = content.GetComponent<eng::ui::RectTransform>();
    int clicks = 0;
    eng::Object& b = Box("Row", 0, 500, 200, 50, &content);
    Picture(b);
    b.AddComponent<eng::ui::Button>().onClick.AddListener([&clicks] { ++clicks; });
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1);
    // The press lands on the row, which spans 100 to 150 on screen. Dragging 200 up is half of the
    // 400, and the row moves along to 300 to 350, so the finger is still over it on release.
    Mouse({100, 120}, true);
    Mouse({100, 220}, true);
    Mouse({100, 320}, false);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.5f);
    scroll.ScrollBy({0, 10000});
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0);  // kept inside its range
}

TEST_F(Events, ScrollIntoViewMovesOnlyAsFarAsTheRowNeeds) {
    eng::Object& view = Box("View", 0, 0, 200, 200);
    auto& scroll = view.AddComponent<eng::ui::ScrollRect>();
    eng::Object& content = Box("Content", 0, -400, 200, 600, &view);
    scroll.content = content.GetComponent<eng::ui::RectTransform>();
    eng::Object& bottom = Box("Bottom", 0, 0, 200, 50, &content);
    eng::Object& top = Box("Top", 0, 550, 200, 50, &content);
    eng::Object& middle = Box("Middle", 0, 100, 200, 50, &content);
    // The bottom edge with the content's scrolling included, so it changes although the row keeps
    // its place in the content.
    const auto y = [](const eng::Object& o) { return eng::ui::RectTransform::RectOf(o).y; };

    scroll.ScrollIntoView(bottom);  // below the view: its bottom edge comes up to the view's
    EXPECT_FLOAT_EQ(y(bottom), 0);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0);
    scroll.ScrollIntoView(middle);  // already in sight: nothing moves
    EXPECT_FLOAT_EQ(y(bottom), 0);
    scroll.ScrollIntoView(top);  // above: its top edge comes down to the view's
    EXPECT_FLOAT_EQ(y(top) + 50, 200);

    eng::Object& tall = Box("Tall", 0, 0, 200, 300, &content);
    // The bottom edge ends at 200 - 300 = -100, out of sight below the view.
    scroll.ScrollIntoView(tall);  // taller than the view: its top stays in sight
    EXPECT_FLOAT_EQ(y(tall) + 300, 200);
}

// Held upright, the content is where its upright placement puts it, and that is what scrolls.
TEST_F(Events, UprightTheContentScrollsByItsUprightPlacement) {
    eng::Screen::SetSize(720, 1280);
    eng::Object& view = Box("View", 0, 0, 200, 200);
    auto& scroll = view.AddComponent<eng::ui::ScrollRect>();
    eng::Object& content = Box("Content", 0, -100, 200, 300, &view);
    auto* placed = content.GetComponent<eng::ui::RectTransform>();
    placed->PlaceUpright({0, 1}, {}, {200, 600});
    scroll.content = placed;
    eng::Object& bottom = Box("Bottom", 0, 0, 200, 50, &content);

    scroll.ScrollIntoView(bottom);
    EXPECT_FLOAT_EQ(eng::ui::RectTransform::RectOf(bottom).y, 0);
    EXPECT_FLOAT_EQ(placed->upright->anchoredPosition.y, 400);
    EXPECT_FLOAT_EQ(placed->anchoredPosition.y, -100);  // the place on a screen on its side stays
}

TEST_F(Events, TextFieldTakesTypedTextUntilEnter) {
    eng::Object& f = Box("Field", 0, 0, 300, 50);
    Picture(f);
    auto& field = f.AddComponent<eng::ui::InputField>();
    field.characterLimit = 5;
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&ended](const std::string& text) { ended.push_back(text); });
    // Nothing has focus yet, so this text is dropped. EndFrame comes after the frame that reads
    // the input; otherwise the text could still reach the field once it is clicked.
    eng::Input::Get().AddText("ignored");
    rt.Frames(1);
    eng::Input::Get().EndFrame();
    Click({10, 10});
    ASSERT_TRUE(field.IsFocused());
    // The limit counts characters, not bytes: `héllo` is five characters but six bytes in UTF-8.
    // The `!` no longer fits, and a newline in the text does not end the edit as the Enter key
    // does.
    eng::Input::Get().AddText("héllo!\n");
    rt.Frames(1);
    eng::Input::Get().EndFrame();
    EXPECT_EQ(field.GetText(), "héllo");
    eng::Input::Get().SetKey(eng::Key::Backspace, true);
    rt.Frames(1);
    eng::Input::Get().EndFrame();
    eng::Input::Get().SetKey(eng::Key::Backspace, false);
    eng::Input::Get().SetKey(eng::Key::Enter, true);
    rt.Frames(1);
    eng::Input::Get().EndFrame();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"héll"}));
}
