/*
 * Drives the full-screen menu through whole visits in a simulated game world and checks what a
 * player would see and what the game keeps. The fixture adds the scene objects and row templates
 * the menu needs, then Show opens a group at a page and lets one frame pass. Tests act through
 * Press, ShowTab or Close and read tabs, pages and popups back, either from the menu pointer or by
 * object path. Listeners fill shared lists of events and notifications, which Show empties first.
 * A test that restarts the world has to call Furnish again before it opens another menu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "src/audio/AudioManager.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/Utils.h"
#include "src/data/CRDataTypes.h"
#include "src/scenes/FullScreenMenuPrefab.h"
#include "src/scenes/UpgradeRowPrefabs.h"
#include "src/staff/StaffManagementEntryUI.h"
#include "src/ui/FullScreenMenuContainer.h"
#include "src/ui/FullScreenUpgradesGroup.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/UiBuilder.h"
#include "src/upgrades/BuildingUpgradeEntry.h"
#include "src/upgrades/FullScreenSubMenuFactoryUpgrades.h"
#include "src/upgrades/TransportUpgradeEntry.h"
#include "tests/economy/EconomyWorld.h"

using namespace Caramora;

namespace {

// Find puts this in front of its paths, so tests name objects from the menu down, such as
// "Tabs/Tab1".
constexpr const char* kMenu = "MenuManager/FullScreenMenuContainer";
using NotificationType = CRDataTypes::eIngameNotificationTypes;

// A row or header of a fixed size carrying the real entry component, in place of the authored ones.
template <class Entry = void>
eng::Prefab StandIn(eng::Vec2 size) {
    // The size is captured by value because the builder runs long after StandIn has returned, when
    // a row is made from the template.
    return [size](eng::Object& root) {
        root.AddComponent<eng::ui::RectTransform>().Place({0.5f, 1}, {}, size);
        UiBuilder::Panel(root, UiColors::kWhite);
        // With the default Entry of void this line is discarded at compile time;
        // AddComponent<void> would not build. Headers use that form, and so does the page without
        // a sub menu further down.
        if constexpr (!std::is_void_v<Entry>) root.AddComponent<Entry>();
    };
}

// A key without a translation comes back unchanged, so the comparison then expects the raw key on
// screen instead of failing on an empty optional.
std::string Translated(const std::string& key) {
    return Orlu::Utils::GetTranslation(key).value_or(key);
}

class FullScreenMenu : public ::testing::Test {
protected:
    static constexpr float kHeaderHeight = 120;

    // Runs after all members are built, so the world and its active scene already exist when
    // Furnish adds to them.
    FullScreenMenu() { Furnish(); }

    // What the global scene adds to the economy world: pointer events, the main camera, sound, and
    // the row templates (stand-ins here).
    void Furnish() {
        eng::Screen::SetSize(1280, 720);
        eng::Scene& scene = *eng::Runtime::Get().Scenes().ActiveScene();
        scene.CreateObject("EventSystem").AddComponent<eng::ui::EventSystem>();
        eng::Object& camera = scene.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        // Kept for the culling mask checks. Furnish sets it anew after a restart, since the camera
        // it pointed to belonged to the earlier scene.
        m_camera = &camera.AddComponent<eng::Camera>();
        scene.CreateObject("AudioManager").AddComponent<AudioManager>();
        auto& resources = eng::Runtime::Get().GetResources();
        resources.RegisterPrefab(UpgradeRowPrefabs::kBuildingUpgradeEntry,
                                 StandIn<BuildingUpgradeEntry>({720, 200}));
        resources.RegisterPrefab(UpgradeRowPrefabs::kTransportUpgradeEntry,
                                 StandIn<TransportUpgradeEntry>({720, 200}));
        resources.RegisterPrefab(UpgradeRowPrefabs::kQuoteUpgradeMenuHeader, StandIn({720, kHeaderHeight}));
        resources.RegisterPrefab(UpgradeRowPrefabs::kTransportUpgradeMenuHeader,
                                 StandIn({720, kHeaderHeight}));
        auto& bus = Orlu::Events::EventManager::Instance();
        for (const char* name : {EventNames::m_UpdateInGameNotifications, EventNames::m_ShowFullScreenUI,
                                 EventNames::m_FullScreenUpgradeMenuClosed})
            bus.RegisterListener(name, Orlu::Events::EventCallback([this, name](const std::any& arg) {
                                     // `name` is captured by value: the loop variable is gone by
                                     // the time an event arrives.
                                     events.push_back(name);
                                     // The pointer form of any_cast gives null for another payload
                                     // type, so such an event is recorded by name alone and
                                     // nothing is thrown.
                                     if (const auto* type = std::any_cast<NotificationType>(&arg))
                                         notifications.push_back(*type);
                                 }));
        world.Frames(1);
    }

    // The lists are emptied before opening, so afterwards they hold just what the opening and its
    // first frame sent.
    FullScreenMenuContainer* Show(int group, int page) {
        events.clear();
        notifications.clear();
        FullScreenMenuContainer* menu = FullScreenMenuContainer::Show(FullScreenMenuArgs(group, page));
        world.Frames(1);
        return menu;
    }
    // Runs a frame after the removal, so callers look at the state once the closing has had a
    // frame to take effect.
    void Close() {
        world.Menus().RemoveFullScreenMenuFromStack();
        world.Frames(1);
    }
    // Opens with the template changed by `edit` (given the upgrades group).
    FullScreenMenuContainer* ShowEdited(std::function<void(FullScreenUpgradesGroup&)> edit, int page = 0) {
        // The template has to be replaced before Show, which builds the menu from it.
        world.Menus().m_FullScreenMenuContainer =
            MenuTemplate::Of<FullScreenMenuContainer>([edit](eng::Object& root) {
                // Build comes first because it creates the upgrades group that `edit` receives;
                // the result is dereferenced unchecked.
                FullScreenMenuPrefab::Build(root);
                edit(*root.GetComponentInChildren<FullScreenUpgradesGroup>(true));
            });
        return Show(eUpgradesMenu, page);
    }
    // Gives null for a path that does not exist, which some tests use to prove that a tab is
    // absent.
    eng::Object* Find(const std::string& path) {
        return eng::Runtime::Get().Find(std::string(kMenu) + "/" + path);
    }
    // An empty result means the press went through. Otherwise it holds the reason, either the
    // missing path or the event system's refusal, such as "'Tab2' is not interactable".
    std::string Press(const std::string& path) {
        eng::Object* object = Find(path);
        if (!object) return path + " not found";
        // Drawing a frame lays the interface out; these frames are not drawn.
        eng::ui::LayoutGroup::ApplyAll(*eng::Runtime::Get().Find(kMenu));
        std::string refusal;
        eng::ui::EventSystem::Current()->Press(*object, refusal);
        world.Frames(1);
        return refusal;
    }
    // Needs an open menu, since neither the object nor its component is checked for null.
    eng::ui::PageView& Pages() { return *Find("PageView")->GetComponent<eng::ui::PageView>(); }
    // Waits for the page snap, at most 120 frames. Running out of frames is no failure here; the
    // caller's check of the current page shows it.
    void Settle() {
        for (int i = 0; i < 120 && !Pages().IsSettled(); ++i) world.Frames(1);
    }
    // Counts popups anywhere in the stack, not just on top, and passes over the full-screen menu
    // itself.
    int GenericPopups() {
        const auto stack = world.Menus().Stack();
        return static_cast<int>(std::count_if(stack.begin(), stack.end(), [](const Menu<>* m) {
            return dynamic_cast<const GenericPopup*>(m) != nullptr;
        }));
    }
    // The text must match exactly and the level must be Error, so a count of 1 also proves that
    // the message was not repeated.
    int Logged(const std::string& error) const {
        const auto& entries = log.Entries();
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const auto& e) {
            return e.level == eng::LogLevel::Error && e.text == error;
        }));
    }
    static float Scale(const FullscreenTab& tab) { return tab.transform().localScale.x; }

    // Members are built in this order and destroyed in reverse, so the log is there before the
    // world starts and until it is gone.
    eng::CapturingLogSink log;
    // Before the world: its teardown closes the menu, which still sends events.
    std::vector<std::string> events;
    // Holds only the payloads of the notification type; `events` also has the names of events that
    // carry something else.
    std::vector<NotificationType> notifications;
    economy_tests::EconomyWorld world;
    eng::Camera* m_camera = nullptr;
};

}  // namespace

TEST_F(FullScreenMenu, TheQuestsGroupOpensOnItsSecondPageAndClearsItsNotifications) {
    FullScreenMenuContainer* menu = Show(eQuestsMenu, 1);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetTypeOfCurrentGroupShowing(), eQuestsMenu);
    EXPECT_TRUE(world.Menus().IsFullScreenMenuGroupShowing(eQuestsMenu));
    EXPECT_EQ(menu->m_CurrentTabIndex, 1);
    EXPECT_EQ(Pages().CurrentPage(), 1);
    // An assertion, because the tab lookups below make sense only with two pages.
    ASSERT_EQ(menu->PageCount(), 2);
    FullscreenTab* first = menu->TabAt(0);
    FullscreenTab* second = menu->TabAt(1);
    ASSERT_TRUE(first && second);
    EXPECT_FLOAT_EQ(Scale(*second), FullScreenMenuContainer::kActiveTabScale);
    EXPECT_EQ(second->m_caption->color, menu->m_activeTabTextColour);
    EXPECT_FLOAT_EQ(Scale(*first), 1);
    EXPECT_EQ(first->m_caption->color, menu->m_disableTabTextColour);
    EXPECT_EQ(first->m_caption->text, Translated("FULLSCREEN_MENU/TABS/QUESTS"));
    EXPECT_EQ(second->m_caption->text, Translated("FULLSCREEN_MENU/TABS/JOBS"));
    // Compares the whole list, so a missing, extra or reordered notification fails.
    EXPECT_EQ(notifications, (std::vector<NotificationType>{NotificationType::eCheckinComplete,
                                                            NotificationType::eCheckinTimerReset,
                                                            NotificationType::eQuestComplete}));
    EXPECT_EQ(events.back(), EventNames::m_ShowFullScreenUI) << "told after the group is set up";
}

TEST_F(FullScreenMenu, PressingATabSnapsToItsPageAndMovesTheHighlight) {
    FullScreenMenuContainer* menu = Show(eUpgradesMenu, 0);
    EXPECT_EQ(notifications, std::vector<NotificationType>{NotificationType::eTransportLimitReached});
    EXPECT_EQ(Press("Tabs/Tab1"), "");
    // The snap runs over several frames, so the page is read only once the view has come to rest.
    Settle();
    EXPECT_EQ(Pages().CurrentPage(), 1);
    EXPECT_EQ(menu->m_CurrentTabIndex, 1);
    EXPECT_FLOAT_EQ(Scale(*menu->TabAt(1)), FullScreenMenuContainer::kActiveTabScale);
    EXPECT_FLOAT_EQ(Scale(*menu->TabAt(0)), 1);
}

TEST_F(FullScreenMenu, EachListPageMakesOneRowPerRecordInOrderBelowAFixedHeader) {
    FullScreenMenuContainer* menu = Show(eUpgradesMenu, 0);
    // Keeps the order of the records, as the rows are compared position by position.
    const auto uids = [](const std::vector<CaramoraUpgradesSet>& sets) {
        std::vector<std::string> out;
        for (const auto& set : sets) out.push_back(set.GetUniqueIdentifier());
        return out;
    };
    std::vector<std::string> staff;
    for (const auto& record : world.Data().GetCopyOfStaffManagementData()) staff.push_back(record.m_uid);
    const struct {
        int page;
        std::vector<std::string> uids;
        // Reads the identity from the row's own component, which shows that the row was set up
        // with its record and not merely named after it.
        std::function<std::string(const eng::Object&)> initialisedAs;
    } cases[] = {
        {0, uids(world.Data().GetCopyFactoryUpgrades()),
         [](const eng::Object& row) { return row.GetComponent<BuildingUpgradeEntry>()->UID(); }},
        {1, uids(world.Data().GetCopyTransportSlotUpgrades()),
         [](const eng::Object& row) { return row.GetComponent<TransportUpgradeEntry>()->UID(); }},
        {2, staff,
         [](const eng::Object& row) {
             // Staff rows are identified by name once the component is known to be there. The
             // fallback text matches no record, so a row without the component fails the
             // comparison.
             return row.GetComponent<StaffManagementEntryUI>() ? row.Name() : std::string("no staff row");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // With no records, an empty page would pass both comparisons below without proving
        // anything.
        ASSERT_FALSE(c.uids.empty());
        const std::string frame = "PageView/Pages/Page" + std::to_string(c.page);
        eng::Object* content = Find(frame + "/Viewport/Content");
        ASSERT_NE(content, nullptr);
        std::vector<std::string> names, initialised;
        for (const auto& row : content->Children()) {
            names.push_back(row->Name());
            initialised.push_back(c.initialisedAs(*row));
        }
        EXPECT_EQ(names, c.uids);
        EXPECT_EQ(initialised, c.uids);
        // The header sits in the frame above the list, whose viewport starts below it.
        eng::Object* header = Find(frame + "/Header");
        ASSERT_NE(header, nullptr);
        // Rects grow upwards, with y the bottom edge and yMax the top. In a frame from 0 to 600, a
        // header 120 high spans 480 to 600 and the viewport has to fill 0 to 480.
        const eng::ui::Rect headerRect = eng::ui::RectTransform::RectOf(*header);
        const eng::ui::Rect frameRect = eng::ui::RectTransform::RectOf(*Find(frame));
        const eng::ui::Rect viewRect = eng::ui::RectTransform::RectOf(*Find(frame + "/Viewport"));
        EXPECT_FLOAT_EQ(headerRect.yMax(), frameRect.yMax());
        EXPECT_FLOAT_EQ(viewRect.yMax(), headerRect.y);
        EXPECT_FLOAT_EQ(viewRect.y, frameRect.y);
    }
    EXPECT_EQ(menu->PageAt(2)->m_uid, "UID_FACTORY_MANAGEMENT");
}

// Each staff row shows its setting's icon, what each side affects (kept apart from the ratings that
// change with the slider) and a mark for every step, with the neutral and end pointers its type has.
TEST_F(FullScreenMenu, EveryStaffRowShowsItsIconBothEffectsAndItsMarks) {
    Show(eUpgradesMenu, 2);
    const auto& records = world.Data().GetCopyOfStaffManagementData();
    ASSERT_FALSE(records.empty());
    for (const StaffManagementData& record : records) {
        SCOPED_TRACE(record.m_uid);
        // Rows are named after their record's uid, so each can be found directly by path.
        eng::Object* row = Find("PageView/Pages/Page2/Viewport/Content/" + record.m_uid);
        ASSERT_NE(row, nullptr);
        const auto& entry = *row->GetComponent<StaffManagementEntryUI>();
        ASSERT_TRUE(entry.m_icon && entry.m_leftDescription && entry.m_rightDescription);
        EXPECT_EQ(entry.m_icon->sprite, record.m_iconPath);
        EXPECT_EQ(entry.m_leftDescription->text, Translated(record.m_minusEffectDesc));
        EXPECT_EQ(entry.m_rightDescription->text, Translated(record.m_positiveEffectDesc));
        // Guards against the rating label and the fixed description being filled from the same
        // text.
        EXPECT_NE(entry.m_rightLabel->text, entry.m_rightDescription->text);
        const bool centred = record.m_type == StaffManagementData::Type::MID_POINT;
        // Integer division rounds a centred slider down to an even number of steps, so that its
        // middle falls on a mark. With 5 increments that is 5 / 2 * 2 = 4 steps and 5 marks, while
        // the other type keeps 5 steps and has 6 marks.
        const int steps = centred ? record.m_increments / 2 * 2 : record.m_increments;
        EXPECT_EQ(entry.m_marksContainer->Children().size(), static_cast<std::size_t>(steps + 1));
        // The middle pointer is expected for both types, the right one only where the slider does
        // not rest at its centre.
        EXPECT_TRUE(entry.m_middleMark->ActiveSelf());
        EXPECT_EQ(entry.m_rightMark->ActiveSelf(), !centred);
    }
}

TEST_F(FullScreenMenu, AMissingRowTemplateIsReportedAndThePageStaysEmpty) {
    ShowEdited([](FullScreenUpgradesGroup& group) {
        // The capture is evaluated before the assignment, so `original` holds the old builder.
        // Reading the slot inside the lambda instead would call the wrapper itself without end.
        group.m_subMenuPrefabs[0] = [original = group.m_subMenuPrefabs[0]](eng::Object& root) {
            original(root);
            // Possible only after the original builder has run, because that adds the component
            // whose path is changed.
            root.GetComponent<FullScreenSubMenuFactoryUpgrades>()->m_entryPrefabPath = "Prefabs/UI/Nowhere";
        };
    });
    // One report for the whole page, not one for each record that would have had a row.
    EXPECT_EQ(Logged("Prefab not found: Prefabs/UI/Nowhere"), 1);
    EXPECT_EQ(Find("PageView/Pages/Page0/Viewport/Content")->ChildCount(), 0);
    EXPECT_GT(Find("PageView/Pages/Page1/Viewport/Content")->ChildCount(), 0);
}

TEST_F(FullScreenMenu, TheFirstTimeInformationShowsOncePerPlayer) {
    const std::string title = Translated("FULLSCREEN_MENU/INFO/FACTORY_MANAGEMENT/TITLE");
    Show(eUpgradesMenu, 0);
    EXPECT_EQ(GenericPopups(), 0) << "the factory upgrades page has none";
    world.Menus().DestroyAllMenus();
    world.Frames(1);

    Show(eUpgradesMenu, 2);
    ASSERT_EQ(GenericPopups(), 1);
    auto* popup = dynamic_cast<GenericPopup*>(world.Menus().GetTopMenu());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_HeaderText->text, title);
    EXPECT_EQ(popup->m_BodyText->text, Translated("FULLSCREEN_MENU/INFO/FACTORY_MANAGEMENT/DESC"));
    EXPECT_FALSE(popup->m_CancelButton->gameObject().ActiveSelf());
    // The visit is marked as soon as the popup appears, before the player confirms it.
    EXPECT_TRUE(world.Profile().HasShownFirstTimePopup("UID_FACTORY_MANAGEMENT"));
    // The popup lies on top of the menu, so it is dismissed before the menu is closed.
    popup->OnConfirmClicked();
    Close();
    Show(eUpgradesMenu, 2);
    EXPECT_EQ(GenericPopups(), 0) << "second visit";
    Close();

    world.Restart(60);
    // The restart leaves a world without the objects the fixture added, so they are put back
    // before the menu opens.
    Furnish();
    Show(eUpgradesMenu, 2);
    EXPECT_EQ(GenericPopups(), 0) << "after a restart";
}

TEST_F(FullScreenMenu, TheFirstTimeInformationWaitsWhileAnotherPopupIsOpen) {
    GenericPopup* other = GenericPopup::Show(PopupArgs("Other", "Body", "OK"));
    FullScreenMenuContainer* menu = Show(eUpgradesMenu, 2);
    // The one popup counted is "Other"; the page's information neither covers it nor is marked as
    // shown.
    EXPECT_EQ(GenericPopups(), 1);
    EXPECT_FALSE(world.Profile().HasShownFirstTimePopup("UID_FACTORY_MANAGEMENT"));
    other->OnConfirmClicked();
    world.Frames(1);
    // Leaving the page and coming back counts as a new visit, which brings up the information that
    // was held back.
    menu->ShowTab(0);
    menu->ShowTab(2);
    EXPECT_EQ(GenericPopups(), 1);
    EXPECT_TRUE(world.Profile().HasShownFirstTimePopup("UID_FACTORY_MANAGEMENT"));
}

TEST_F(FullScreenMenu, TheInformationButtonShowsItsPagesInformation) {
    Show(eShopMenu, 1);
    EXPECT_EQ(Press("PageView/Pages/Page1/InfoButton"), "");
    auto* popup = dynamic_cast<GenericPopup*>(world.Menus().GetTopMenu());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_HeaderText->text, Translated("FULLSCREEN_MENU/INFO/THEMES/TITLE"));
}

TEST_F(FullScreenMenu, ClosingRemembersTheTabOfEachGroupAndBringsTheWorldBack) {
    const int world_layers = eng::Layers::Mask(eng::Layers::NameToLayer("Default")) |
                             eng::Layers::Mask(eng::Layers::NameToLayer("TransObjects")) |
                             eng::Layers::Mask(eng::Layers::NameToLayer("Terrain")) |
                             eng::Layers::Mask(eng::Layers::NameToLayer("Boats"));
    MenuManager& menus = world.Menus();
    const struct {
        FullScreenMenuType group;
        // A reference into the menu manager, so the loop resets the remembered tab through it and
        // later reads the value that closing stored there.
        int& remembered;
        bool toldClosed;
    } cases[] = {
        {eUpgradesMenu, menus.FullScreenUpgradeTabIndex(), true},
        {eQuestsMenu, menus.FullScreenQuestsTabIndex(), false},
        {eCompeteMenu, menus.FullScreenCompeteIndex(), false},
        {eShopMenu, menus.FullScreenShopTabIndex(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        // Starts from 0, so a 1 after closing can only come from this round's ShowTab(1).
        c.remembered = 0;
        Show(c.group, 0)->ShowTab(1);
        // No world layer may be left in the mask while the menu is open, though the UI layer still
        // has to be drawn.
        EXPECT_EQ(m_camera->cullingMask & world_layers, 0);
        EXPECT_TRUE(m_camera->DrawsLayer(eng::Layers::kUI));
        // Drops what the opening sent, so the count below covers the closing alone. Only the
        // upgrades group is expected to send that event.
        events.clear();
        Close();
        EXPECT_FALSE(menus.IsFullScreenMenuInStack());
        EXPECT_EQ(c.remembered, 1);
        EXPECT_EQ(m_camera->cullingMask, eng::Layers::kEverything);
        EXPECT_EQ(std::count(events.begin(), events.end(), EventNames::m_FullScreenUpgradeMenuClosed),
                  c.toldClosed ? 1 : 0);
    }
}

TEST_F(FullScreenMenu, ARememberedPageTheGroupNoLongerHasOpensItsLast) {
    // Page 5 of a group with pages 0 and 1 is brought down to 1, and closing then stores that 1 in
    // place of the 5.
    FullScreenMenuContainer* menu = Show(eQuestsMenu, 5);
    EXPECT_EQ(menu->m_CurrentTabIndex, 1);
    EXPECT_EQ(Pages().CurrentPage(), 1);
    Close();
    EXPECT_EQ(world.Menus().FullScreenQuestsTabIndex(), 1);
}

TEST_F(FullScreenMenu, LockedTabsShowTheirLockAndKeepThePagesFromBeingSwiped) {
    // As the transport lesson has it: every tab locked but the transport one.
    FullScreenMenuContainer::SetTabLockQuery(
        [](const std::string& uid) { return uid != "UID_TRANSPORT_UPGRADES"; });
    FullScreenMenuContainer* menu = Show(eUpgradesMenu, 0);
    for (int i : {0, 2}) {
        EXPECT_TRUE(menu->TabAt(i)->m_lockImage->ActiveSelf()) << i;
        EXPECT_FALSE(menu->TabAt(i)->m_button->interactable) << i;
    }
    EXPECT_FALSE(menu->TabAt(1)->m_lockImage->ActiveSelf());
    // With swiping left on, a player could drag past the locked tabs to their pages.
    EXPECT_FALSE(Pages().draggable);
    EXPECT_EQ(Press("Tabs/Tab2"), "'Tab2' is not interactable");
    EXPECT_EQ(Press("Tabs/Tab1"), "");
    Settle();
    EXPECT_EQ(Pages().CurrentPage(), 1) << "the page still snaps while swipes are off";
    EXPECT_FALSE(Pages().draggable);

    // An empty query lifts the locks, and the open menu picks that up within a frame without being
    // reopened.
    FullScreenMenuContainer::SetTabLockQuery({});
    world.Frames(1);
    EXPECT_FALSE(menu->TabAt(0)->m_lockImage->ActiveSelf());
    EXPECT_TRUE(menu->TabAt(2)->m_button->interactable);
    EXPECT_TRUE(Pages().draggable);
}

TEST_F(FullScreenMenu, ATemplateWithoutAPageLosesOnlyItsTabAndStopsTheLockUpdate) {
    FullScreenMenuContainer::SetTabLockQuery([](const std::string&) { return true; });
    FullScreenMenuContainer* menu = ShowEdited([](FullScreenUpgradesGroup& group) {
        // Inserted at index 1, the page without a sub menu pushes the transport and staff pages to
        // 2 and 3.
        group.m_subMenuPrefabs.insert(group.m_subMenuPrefabs.begin() + 1, StandIn({720, 200}));
    });
    EXPECT_EQ(Logged("FullScreenSubMenuBase not found"), 1);
    ASSERT_EQ(menu->PageCount(), 4);
    EXPECT_NE(Find("PageView/Pages/Page1"), nullptr) << "the frame stays";
    EXPECT_EQ(Find("Tabs/Tab1"), nullptr);
    for (const char* tab : {"Tabs/Tab0", "Tabs/Tab2", "Tabs/Tab3"}) EXPECT_NE(Find(tab), nullptr) << tab;
    world.Frames(2);
    // Show runs one frame and the line above two more, hence at least three reports.
    EXPECT_GE(Logged("Tabs do not match sub menu prefabs!"), 3) << "every frame";
    // The query locks everything, yet no lock appears, because the update stops when three tabs
    // face four pages.
    EXPECT_FALSE(menu->TabAt(0)->m_lockImage->ActiveSelf()) << "locks are not updated";
    EXPECT_EQ(Press("Tabs/Tab3"), "");
    Settle();
    EXPECT_EQ(Pages().CurrentPage(), 3);
    // Tabs are looked up by page index, so the last one is still 3 although only three tabs exist.
    EXPECT_FLOAT_EQ(Scale(*menu->TabAt(3)), FullScreenMenuContainer::kActiveTabScale);
    EXPECT_EQ(menu->PageAt(3)->m_uid, "UID_FACTORY_MANAGEMENT");
}

TEST_F(FullScreenMenu, EachPageRemembersItsScrollPositionWhileTheGameRuns) {
    FullScreenMenuContainer* menu = Show(eUpgradesMenu, 0);
    const struct {
        int page;
        float scrolled;
    } cases[] = {{0, 300}, {1, 120}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(menu->PageAt(c.page)->ScrollPosition(), 0) << "a page first opens at its top";
        menu->PageAt(c.page)->SetScrollPosition(c.scrolled);
        // Positions are kept within the page, so reading back the same number shows that the
        // content really reaches that far.
        ASSERT_FLOAT_EQ(menu->PageAt(c.page)->ScrollPosition(), c.scrolled) << "the page is long enough";
    }
    Close();
    menu = Show(eUpgradesMenu, 0);
    for (const auto& c : cases) EXPECT_FLOAT_EQ(menu->PageAt(c.page)->ScrollPosition(), c.scrolled) << c.page;
    menu->PageAt(0)->SetScrollPosition(1e6f);
    const float end = menu->PageAt(0)->ScrollPosition();
    EXPECT_LT(end, 1e6f) << "kept within the page";
    // Closes with the first page at its end, so the 0 after the restart cannot be a position that
    // happened to be at the top.
    Close();

    world.Restart(60);
    Furnish();
    menu = Show(eUpgradesMenu, 0);
    EXPECT_FLOAT_EQ(menu->PageAt(0)->ScrollPosition(), 0) << "not saved";
}
