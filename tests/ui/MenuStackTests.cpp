#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "src/audio/AudioManager.h"
#include "src/core/EventManager.h"
#include "src/core/GlobalController.h"
#include "src/persistence/PlayerStorage.h"
#include "src/scenes/MenuPrefabs.h"
#include "src/ui/FullScreenMenuContainer.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/MenuManager.h"
#include "src/ui/UiBuilder.h"
#include "tests/common/TestRuntime.h"

using namespace Caramora;

namespace {

// The global scene's interface pieces: registry, bus, event system, menu manager with its
// templates and the audio manager.
void BuildMenuScene(eng::Scene& s) {
    s.CreateObject("GlobalController").AddComponent<GlobalController>();
    s.CreateObject("EventManager").AddComponent<Orlu::Events::EventManager>();
    s.CreateObject("EventSystem").AddComponent<eng::ui::EventSystem>();
    eng::Object& menus = UiBuilder::Canvas(s.CreateObject("MenuManager"), MenuPrefabs::kMenuSortingOrder);
    // Templates go in as soon as the manager exists, because showing a menu whose template is
    // missing throws.
    MenuPrefabs::Assign(menus.AddComponent<MenuManager>(), eng::Runtime::Get().GetResources());
    s.CreateObject("AudioManager").AddComponent<AudioManager>();
}

class Menus : public ::testing::Test {
protected:
    // The size is fixed so that tests can use screen positions; the middle is (640, 360). The
    // scene has to be registered before it can be loaded by name, and the manager exists only once
    // it is loaded.
    Menus() {
        eng::Screen::SetSize(1280, 720);
        rt->Scenes().Register("Tests/Menus", &BuildMenuScene);
        rt->Scenes().LoadScene("Tests/Menus");
        manager = MenuManager::Instance();
    }
    // Goes through the event system instead of invoking the callback, so a press can be refused;
    // the result says whether it was accepted. The path must name an existing child. A closing
    // button may take the menu with it, so callers should not rely on the menu afterwards.
    bool Press(eng::Object& menu, const std::string& path) {
        std::string refusal;
        const bool ok = eng::ui::EventSystem::Current()->Press(*menu.FindChild(path), refusal);
        rt.Frames(1);
        return ok;
    }
    // The key is down for one frame and up for the next, so that two calls in a row count as two
    // separate presses.
    void Escape() {
        eng::Input::Get().SetKey(eng::Key::Escape, true);
        rt.Frames(1);
        eng::Input::Get().SetKey(eng::Key::Escape, false);
        eng::Input::Get().EndFrame();
        rt.Frames(1);
    }
    // Reads the object's own switch and takes no account of its parents.
    bool Shown(eng::Object& menu, const std::string& path) { return menu.FindChild(path)->ActiveSelf(); }

    // Declared before the runtime, so it is already capturing when the runtime starts and still
    // there when the runtime is torn down.
    eng::CapturingLogSink log;
    testing_support::TestRuntime rt;
    MenuManager* manager = nullptr;
};

}  // namespace

TEST_F(Menus, APopupOverTheFullScreenMenuDrawsAndCatchesInFront) {
    auto* full = FullScreenMenuContainer::Open(FullScreenMenuArgs(2, 1));
    EXPECT_EQ(full->GetTypeOfCurrentGroupShowing(), 2);
    EXPECT_TRUE(manager->IsFullScreenMenuGroupShowing(2));
    auto* popup = GenericPopup::Show(PopupArgs("Title", "Body", "OK"));
    EXPECT_EQ(manager->GetTopMenu(), popup);
    EXPECT_TRUE(full->GetCanvas()->overrideSorting);
    EXPECT_TRUE(popup->GetCanvas()->overrideSorting);
    // A popup sorts exactly one above the menu beneath it.
    EXPECT_EQ(popup->GetCanvas()->sortingOrder, full->GetCanvas()->sortingOrder + 1);
    // The middle of the screen is covered by both menus. The graphic hit must be a direct child of
    // the popup, which shows that the popup takes the input.
    eng::ui::Graphic* hit = eng::ui::EventSystem::Current()->RaycastTop({640, 360});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().Parent(), &popup->gameObject());
    EXPECT_EQ(manager->Stack(), (std::vector<Menu<>*>{full, popup}));
}

TEST_F(Menus, ButtonsAndLabelsShowOnlyWithTheirTexts) {
    struct Case {
        PopupArgs args;
        bool header, body, confirm, cancel;
    };
    // The texts are title, body, confirm and cancel. An empty one hides its own element and no
    // other, so the last case keeps the body and the cancel button alone.
    const Case cases[] = {
        {{"T", "B", "OK", "Cancel"}, true, true, true, true},
        {{"T", "B", "OK", ""}, true, true, true, false},
        {{"T", "", "", ""}, true, false, false, false},
        {{"", "B", "", "No"}, false, true, false, true},
    };
    for (const Case& c : cases) {
        eng::Object& popup = GenericPopup::Show(c.args)->gameObject();
        EXPECT_EQ(Shown(popup, "Panel/Header/Text"), c.header);
        EXPECT_EQ(Shown(popup, "Panel/Body/Text"), c.body);
        EXPECT_EQ(Shown(popup, "Panel/ConfirmButton"), c.confirm);
        EXPECT_EQ(Shown(popup, "Panel/CancelButton"), c.cancel);
        // Each case starts from an empty stack.
        manager->DestroyAllMenus();
        rt.Frames(1);
    }
}

TEST_F(Menus, TwoButtonsThatReadTheSameAreOneInTheMiddle) {
    struct Case {
        PopupArgs args;
        bool cancel;
        float confirmX;
    };
    const Case cases[] = {
        {{"T", "B", "Great!", "Great!"}, false, 0},
        {{"T", "B", "OK", ""}, false, 0},
        {{"T", "B", "OK", "Cancel"}, true, 150},
    };
    for (const Case& c : cases) {
        eng::Object& popup = GenericPopup::Show(c.args)->gameObject();
        EXPECT_TRUE(Shown(popup, "Panel/ConfirmButton"));
        EXPECT_EQ(Shown(popup, "Panel/CancelButton"), c.cancel) << c.args.cancelButtonText;
        EXPECT_EQ(popup.FindChild("Panel/ConfirmButton")
                      ->GetComponent<eng::ui::RectTransform>()
                      ->anchoredPosition.x,
                  c.confirmX);
        manager->DestroyAllMenus();
        rt.Frames(1);
    }
}

TEST_F(Menus, PopupsThePlayerDidNotAskForWaitTheirTurn) {
    auto* full = FullScreenMenuContainer::Open(FullScreenMenuArgs(0, 0));
    // Over the full-screen menu alone a queued popup shows at once.
    auto* welcome = GenericPopup::Queue(PopupArgs("Welcome back!", "B", "Great!"));
    // Queued popups are created straight away but stay inactive and off the stack, so the returned
    // pointers can be used before the popups are shown.
    auto* accident = GenericPopup::Queue(PopupArgs("Accident", "B", "Resolve"));
    auto* reward = GenericPopup::Queue(PopupArgs("Reward", "B", "Collect"));
    EXPECT_EQ(manager->Stack(), (std::vector<Menu<>*>{full, welcome}));
    EXPECT_EQ(manager->WaitingCount(), 2u);
    EXPECT_FALSE(accident->gameObject().ActiveSelf());
    rt.Frames(1);
    // Closing the popup on top brings up the one that has waited longest: accident, then reward.
    ASSERT_TRUE(Press(welcome->gameObject(), "Panel/ConfirmButton"));
    EXPECT_EQ(manager->GetTopMenu(), accident);
    EXPECT_TRUE(accident->gameObject().ActiveSelf());
    // The sorting order is again one above the full-screen menu, as the closed popup no longer
    // counts.
    EXPECT_EQ(accident->GetCanvas()->sortingOrder, full->GetCanvas()->sortingOrder + 1);
    ASSERT_TRUE(Press(accident->gameObject(), "Panel/ConfirmButton"));
    EXPECT_EQ(manager->GetTopMenu(), reward);
    ASSERT_TRUE(Press(reward->gameObject(), "Panel/ConfirmButton"));
    EXPECT_EQ(manager->Stack(), (std::vector<Menu<>*>{full}));
    EXPECT_EQ(manager->WaitingCount(), 0u);
    // A popup the player opens still goes in front at once.
    GenericPopup::Show(PopupArgs("A", "B", "OK"));
    auto* waiting = GenericPopup::Queue(PopupArgs("C", "D", "OK"));
    EXPECT_FALSE(waiting->gameObject().ActiveSelf());
    // Clearing the menus also drops the waiting popup, which would otherwise appear next.
    manager->DestroyAllMenus();
    EXPECT_EQ(manager->WaitingCount(), 0u);
}

TEST_F(Menus, AButtonCallsItsCallbackPlaysTheCloseSoundAndCloses) {
    auto* popup = GenericPopup::Show(PopupArgs("T", "B", "OK", "No"));
    int confirmed = 0, cancelled = 0, destroyed = 0;
    popup->OnConfirmCallback = [&] { ++confirmed; };
    popup->OnCancelCallback = [&] { ++cancelled; };
    popup->OnSafeDestoryCallback = [&] { ++destroyed; };
    eng::Object& object = popup->gameObject();
    rt.Frames(1);
    ASSERT_TRUE(Press(object, "Panel/ConfirmButton"));
    // Confirm leaves the cancel callback alone, and the destroy callback runs once as part of the
    // closing.
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(manager->IsAnyMenuShowing());
    const AudioManager* audio = GlobalController::AudioManager();
    // Any of the effect sources may have taken the clip, so they are searched in turn. Finding
    // both clips below shows that the close sound does not cut off the open sound.
    const auto playing = [audio](SoundClips clip) {
        for (int i = 0; i < AudioManager::kSfxSourceCount; ++i)
            if (audio->SfxSource(i)->IsPlaying() && audio->SfxSource(i)->Clip() == audio->Clip(clip))
                return true;
        return false;
    };
    EXPECT_TRUE(playing(SoundClips::UiMenuOpen));
    EXPECT_TRUE(playing(SoundClips::UiMenuClose));
}

// Back closes the top menu, one per press: a popup first, then the full-screen menu under it.
TEST_F(Menus, TheBackKeyClosesTheTopMenuOnePerPressAfterTheTutorial) {
    bool tutorialOver = false;
    manager->SetTutorialFinishedQuery([&tutorialOver] { return tutorialOver; });
    FullScreenMenuContainer::Open(FullScreenMenuArgs());
    Escape();
    EXPECT_TRUE(manager->IsFullScreenMenuInStack()) << "during the tutorial";
    tutorialOver = true;
    bool acknowledged = false;
    auto* notice = GenericPopup::Show(PopupArgs("T", "B", "OK"));
    notice->OnConfirmCallback = [&acknowledged] { acknowledged = true; };
    auto* question = GenericPopup::Show(PopupArgs("T", "B", "Yes", "No"));
    bool answeredYes = false;
    question->OnConfirmCallback = [&answeredYes] { answeredYes = true; };
    ASSERT_EQ(manager->Stack().size(), 3u);
    Escape();
    EXPECT_EQ(manager->Stack().size(), 2u) << "the question goes, nothing else";
    EXPECT_FALSE(answeredYes) << "back is not a yes";
    Escape();
    EXPECT_EQ(manager->Stack().size(), 1u);
    EXPECT_TRUE(acknowledged) << "a lone button is what back presses";
    EXPECT_TRUE(manager->IsFullScreenMenuTop());
    Escape();
    EXPECT_FALSE(manager->IsAnyMenuShowing());
}

TEST_F(Menus, AMenuWithoutATemplateFailsAndIsNotMade) {
    manager->m_GenericPopup = {};
    // Caught by hand because the message is checked as well as the type.
    try {
        GenericPopup::Show(PopupArgs("T", "B", "OK"));
        FAIL() << "no failure raised";
    } catch (const MissingReferenceException& e) {
        EXPECT_STREQ(e.what(), "Prefab not found for type GenericPopup");
    }
    // The failure comes before anything is changed: no stack entry and no child left under the
    // manager.
    EXPECT_FALSE(manager->IsAnyMenuShowing());
    EXPECT_EQ(manager->gameObject().ChildCount(), 0);
}

TEST_F(Menus, ClosingWithAnEmptyStackOnlyLogs) {
    auto* popup = GenericPopup::Show(PopupArgs("T", "B", "OK"));
    // Takes the popup off the stack without destroying it, so the next call still has a valid menu
    // but finds the stack empty. That is logged as an error and does not throw.
    manager->RemoveMenuFromStack(*popup);
    manager->CloseMenu(*popup);
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Error, "GenericPopup cannot be closed because menu stack is empty"));
    auto* a = GenericPopup::Show(PopupArgs("A", "", "OK"));
    auto* b = GenericPopup::Show(PopupArgs("B", "", "OK"));
    manager->CloseMenuByType<GenericPopup>();  // the oldest of the type goes first
    EXPECT_EQ(manager->Stack(), (std::vector<Menu<>*>{b}));
    EXPECT_TRUE(manager->IsMenuInStack<GenericPopup>());
    (void)a;
}

TEST(MenuTabIndexes, ComeBackAtTheNextStart) {
    // The process id keeps test processes running side by side out of each other's directory;
    // whatever an earlier run left there is removed first.
    const auto dir = std::filesystem::temp_directory_path() / ("caramora-tabs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    eng::CapturingLogSink log;
    // Each call is one start of the game: the runtime lives only for the length of the call, while
    // the directory outlasts it.
    const auto run = [&dir](const std::function<void(MenuManager&)>& body) {
        eng::RuntimeOptions options;
        options.dataDir = dir;
        eng::Runtime rt(std::move(options));
        // The second run goes through the same two calls and still expects the first run's
        // numbers, so they have to come back through Load.
        Orlu::PlayerStorage::DeleteAll();
        Orlu::PlayerStorage::Load();
        rt.Scenes().Register("Tests/Menus", &BuildMenuScene);
        rt.Scenes().LoadScene("Tests/Menus");
        body(*MenuManager::Instance());
    };
    run([](MenuManager& m) {
        // Nothing is stored yet, so the index starts at 0. The four values set next all differ, so
        // that two swapped indexes would be noticed.
        EXPECT_EQ(m.FullScreenQuestsTabIndex(), 0);
        m.FullScreenUpgradeTabIndex() = 1;
        m.FullScreenQuestsTabIndex() = 2;
        m.FullScreenCompeteIndex() = 3;
        m.FullScreenShopTabIndex() = 4;
    });
    run([](MenuManager& m) {
        EXPECT_EQ((std::vector<int>{m.FullScreenUpgradeTabIndex(), m.FullScreenQuestsTabIndex(),
                                    m.FullScreenCompeteIndex(), m.FullScreenShopTabIndex()}),
                  (std::vector<int>{1, 2, 3, 4}));
    });
    std::filesystem::remove_all(dir);
}
