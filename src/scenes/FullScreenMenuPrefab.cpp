#include "src/scenes/FullScreenMenuPrefab.h"

#include <string>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "src/competition/CompetePrefabs.h"
#include "src/competition/EfficiencyUIController.h"
#include "src/competition/LeaderboardUIController.h"
#include "src/core/Utils.h"
#include "src/quests/FullScreenSubMenuJobs.h"
#include "src/quests/FullScreenSubMenuQuests.h"
#include "src/scenes/MenuPrefabs.h"
#include "src/scenes/QuestPrefabs.h"
#include "src/scenes/UpgradeRowPrefabs.h"
#include "src/shop/FullScreenSubMenuCurrency.h"
#include "src/shop/FullScreenSubMenuThemes.h"
#include "src/shop/ShopPrefabs.h"
#include "src/staff/FullScreenSubMenuFactoryManagement.h"
#include "src/staff/StaffManagementEntryUI.h"
#include "src/ui/FullScreenCompeteGroup.h"
#include "src/ui/FullScreenMenuContainer.h"
#include "src/ui/FullScreenQuestsGroup.h"
#include "src/ui/FullScreenShopGroup.h"
#include "src/ui/FullScreenSubView.h"
#include "src/ui/FullScreenUpgradesGroup.h"
#include "src/ui/FullscreenTab.h"
#include "src/ui/UiBuilder.h"
#include "src/upgrades/FullScreenSubMenuFactoryUpgrades.h"
#include "src/upgrades/FullScreenSubMenuTransportUpgrades.h"

namespace Caramora {
namespace {

using eng::Object;
using eng::Vec2;
using UB = UiBuilder;

constexpr float kTabRowTop = 10;
constexpr Vec2 kTabSize{200, 58};
// The page view starts below the tab row.
constexpr float kPagesTop = kTabRowTop + kTabSize.y + 14;
// Upright the tabs are a thumb's height on a small phone, with room for the active one to grow.
constexpr float kUprightTabRowTop = 20;
constexpr Vec2 kUprightTabSize{190, 84};
constexpr float kUprightPagesTop = kUprightTabRowTop + kUprightTabSize.y + 20;
// Rows are 720 units wide; the list adds a margin on either side.
constexpr float kListWidth = 760;
// Tied to the list's width: 20 + 720 + 20 = 760. A change to one of these needs a change to the
// others.
constexpr float kListMargin = 20;
constexpr Vec2 kStaffRowSize{720, 150};
constexpr Vec2 kStaffHeaderSize{720, 80};
constexpr eng::Color kFancyBackground{0.93f, 0.86f, 0.98f, 1};
constexpr eng::Color kIdleCaption{1, 1, 1, 0.6f};
// An alpha of 0 makes a panel invisible, yet it still takes touches, which PageFrame relies on.
constexpr eng::Color kClear{1, 1, 1, 0};
constexpr eng::Color kRowBackground{1, 1, 1, 0.7f};
constexpr eng::Color kSliderTrack{0, 0, 0, 0.25f};

// Fills the parent but for `top` units at its top edge (`uprightTop` on a screen held upright).
void StretchBelow(eng::ui::RectTransform& rect, float top, float uprightTop) {
    rect.Stretch();
    rect.sizeDelta = {0, -top};
    rect.anchoredPosition = {0, -top / 2};
    if (uprightTop != top) rect.PlaceUpright({0, -uprightTop / 2}, {0, -uprightTop});
}

// A page's identity: its uid, and the key part of its tab caption and information texts
// ("FULLSCREEN_MENU/TABS/<key>", "FULLSCREEN_MENU/INFO/<key>/TITLE" and ".../DESC").
struct PageInfo {
    const char* uid;
    const char* key;
    // Copied to the page's `m_showInfoFirstTimeAccess`; of the pages below, only factory
    // management sets it.
    bool firstTimeInfo;
};
// The tutorial explains the two upgrade pages itself.
constexpr PageInfo kFactoryUpgrades{"UID_FACTORY_UPGRADES", "FACTORY_UPGRADES", false};
constexpr PageInfo kTransportUpgrades{"UID_TRANSPORT_UPGRADES", "TRANSPORT_UPGRADES", false};
constexpr PageInfo kFactoryManagement{"UID_FACTORY_MANAGEMENT", "FACTORY_MANAGEMENT", true};
constexpr PageInfo kQuests{"UID_QUESTS", "QUESTS", false};
constexpr PageInfo kJobs{"UID_JOBS", "JOBS", false};
constexpr PageInfo kEfficiency{"UID_EFFICIENCY", "EFFICIENCY", false};
constexpr PageInfo kLeaderboards{"UID_LEADERBOARDS", "LEADERBOARDS", false};
constexpr PageInfo kCurrency{"UID_CURRENCY", "CURRENCY", false};
constexpr PageInfo kThemes{"UID_THEMES", "THEMES", false};

// A page is its scroll view's content: the viewport's width, as tall as its rows, top first.
template <class P>
P& Page(Object& root, const PageInfo& info) {
    auto& rect = root.AddComponent<eng::ui::RectTransform>();
    // Both anchors lie on the parent's top edge, so a width delta of 0 means the parent's full
    // width.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    // With the pivot at the top, a page that gains rows grows downwards and its first row stays
    // put.
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, 0};
    auto& rows = root.AddComponent<eng::ui::VerticalLayoutGroup>();
    rows.padding = {kListMargin, kListMargin, 16, 16};
    rows.spacing = 12;
    // Lets the rows decide the height, which starts at 0.
    rows.fitContent = true;
    // Added after the rectangle and the layout group, so both are there when the controller
    // arrives.
    auto& page = root.AddComponent<P>();
    const std::string key = info.key;
    page.m_uid = info.uid;
    page.m_tabLocTitle = "FULLSCREEN_MENU/TABS/" + key;
    page.m_infoLocTitle = "FULLSCREEN_MENU/INFO/" + key + "/TITLE";
    page.m_infoLocDesc = "FULLSCREEN_MENU/INFO/" + key + "/DESC";
    page.m_showInfoFirstTimeAccess = info.firstTimeInfo;
    return page;
}

// Looks up the prefab by its path at the time of the call, so it must have been registered before
// the page function runs.
Object* Header(Object& page, const char* path) {
    return FullScreenSubMenuBase::Spawn(FullScreenSubMenuBase::Registered(path), path, page, "Header");
}

void FactoryUpgradesPage(Object& root) {
    auto& page = Page<FullScreenSubMenuFactoryUpgrades>(root, kFactoryUpgrades);
    // The page gets the path of its rows' template, whereas its header is spawned right away.
    page.m_entryPrefabPath = UpgradeRowPrefabs::kBuildingUpgradeEntry;
    page.m_FactoryUpgradesHeader = Header(root, UpgradeRowPrefabs::kQuoteUpgradeMenuHeader);
}

void TransportUpgradesPage(Object& root) {
    auto& page = Page<FullScreenSubMenuTransportUpgrades>(root, kTransportUpgrades);
    page.m_entryPrefabPath = UpgradeRowPrefabs::kTransportUpgradeEntry;
    page.m_TransportHeader = Header(root, UpgradeRowPrefabs::kTransportUpgradeMenuHeader);
}

// Positions count from the row's centre, and the height is fixed at 34.
eng::ui::Text& RowLabel(Object& row, const char* name, Vec2 at, float width, float size) {
    return UB::Label(UB::Node(row, name, {0.5f, 0.5f}, at, {width, 34}), "Text", "", size, UiColors::kInk);
}

// A small pointer under the slider at `x` (0 its left end, 1 its right).
Object& SliderMark(Object& track, const char* name, float x) {
    // `x` goes into the anchor, so the mark keeps its fraction of the track even if the track's
    // width changes.
    Object& mark = UB::Node(track, name, {x, 0}, {0, -14}, {18, 18});
    UB::Panel(mark, UiColors::kInk, "arrow_up");
    return mark;
}

// One staff setting: its icon and title, what each side affects, and the slider between minus and
// add with each side's rating beside it; the marks show its steps and its neutral point.
void StaffRow(Object& root) {
    root.AddComponent<eng::ui::RectTransform>().Place({0.5f, 1}, {}, kStaffRowSize);
    UB::Panel(root, kRowBackground, "rounded");
    auto& entry = root.AddComponent<StaffManagementEntryUI>();
    // In the title's line, clear of what each side affects.
    auto& icon = UB::Panel(UB::Node(root, "Icon", {0, 1}, {44, -26}, {40, 40}), UiColors::kBar);
    icon.preserveAspect = true;
    entry.m_icon = &icon;
    entry.m_title = &UB::Label(UB::Node(root, "Title", {0.5f, 1}, {0, -22}, {kStaffRowSize.x - 200, 30}),
                               "Text", "", 24, UiColors::kInk);
    entry.m_leftDescription = &RowLabel(root, "LeftDescription", {-200, 14}, 260, 20);
    entry.m_rightDescription = &RowLabel(root, "RightDescription", {200, 14}, 260, 20);
    entry.m_leftLabel = &RowLabel(root, "Left", {-265, -38}, 170, 22);
    entry.m_rightLabel = &RowLabel(root, "Right", {265, -38}, 170, 22);
    entry.m_minusButton =
        &UB::MakeButton(root, "Minus", {0.5f, 0.5f}, {-160, -38}, {52, 52}, UiColors::kCancel, "-");
    entry.m_addButton =
        &UB::MakeButton(root, "Add", {0.5f, 0.5f}, {160, -38}, {52, 52}, UiColors::kConfirm, "+");
    Object& track = UB::Node(root, "Slider", {0.5f, 0.5f}, {0, -38}, {230, 22});
    UB::Panel(track, kSliderTrack, "rounded");
    auto& slider = track.AddComponent<eng::ui::Slider>();
    slider.fill = &UB::Panel(UB::Fill(track, "Fill"), UiColors::kBar, "rounded");
    entry.m_slider = &slider;
    entry.m_marksContainer = &UB::Node(track, "Marks", {0.5f, 0.5f}, {0, 0}, {230, 22});
    entry.m_middleMark = &SliderMark(track, "MiddleMark", 0.5f);
    entry.m_rightMark = &SliderMark(track, "RightMark", 1);
}

void FactoryManagementPage(Object& root) {
    auto& page = Page<FullScreenSubMenuFactoryManagement>(root, kFactoryManagement);
    // Made in place instead of being spawned from a registered template. A missing translation
    // shows the key.
    Object& header = UB::Node(root, "Header", {0.5f, 1}, {}, kStaffHeaderSize);
    UB::Panel(header, UiColors::kBar, "rounded");
    UB::Label(header, "Text", Orlu::Utils::TranslationOrKey("FULLSCREEN_MENU/FACTORY_MANAGEMENT/HEADER"), 26,
              UiColors::kWhite);
    page.m_header = &header;
    page.m_entryPrefab = &StaffRow;
}

void CurrencyPage(Object& root) {
    // Page runs before the call it is an argument of, so the shop code receives a page that
    // already has its layout and texts.
    ShopPrefabs::SetupCurrencyPage(Page<FullScreenSubMenuCurrency>(root, kCurrency));
}

void ThemesPage(Object& root) {
    ShopPrefabs::SetupThemesPage(Page<FullScreenSubMenuThemes>(root, kThemes));
}

void QuestsPage(Object& root) {
    auto& page = Page<FullScreenSubMenuQuests>(root, kQuests);
    QuestPrefabs::QuestsHeader(root, page);
    // If no row template is registered, the page is still built and its entry prefab is left as it
    // was. Otherwise the page keeps a copy and does not depend on the registry afterwards.
    if (const eng::Prefab* row = FullScreenSubMenuBase::Registered(QuestPrefabs::kQuestEntry))
        page.m_entryPrefab = *row;
}

void JobsPage(Object& root) {
    auto& page = Page<FullScreenSubMenuJobs>(root, kJobs);
    QuestPrefabs::JobsHeader(root, page);
    // Handled like the quest rows, but with the task template.
    if (const eng::Prefab* row = FullScreenSubMenuBase::Registered(QuestPrefabs::kTaskEntry))
        page.m_entryPrefab = *row;
}

void EfficiencyPage(Object& root) {
    CompetePrefabs::EfficiencyPage(root, Page<EfficiencyUIController>(root, kEfficiency));
}

void LeaderboardsPage(Object& root) {
    CompetePrefabs::LeaderboardsPage(root, Page<LeaderboardUIController>(root, kLeaderboards));
}

// A page's frame: the page view lays it out; its viewport scrolls the page vertically and clips it.
// Its clear backdrop lets a swipe beside the list reach the page view.
void PageFrame(Object& root) {
    root.AddComponent<eng::ui::RectTransform>();
    UB::Panel(root, kClear);
    auto& view = root.AddComponent<FullScreenSubView>();
    Object& viewport = root.CreateChild("Viewport");
    auto& rect = viewport.AddComponent<eng::ui::RectTransform>();
    rect.anchorMin = {0.5f, 0};
    rect.anchorMax = {0.5f, 1};
    rect.sizeDelta = {kListWidth, 0};
    UB::Panel(viewport, kClear);
    viewport.AddComponent<eng::ui::RectMask>();
    auto& scroll = viewport.AddComponent<eng::ui::ScrollRect>();
    scroll.horizontal = false;
    view.m_tgtSpawn = &viewport;
    view.m_scrollRect = &scroll;
    view.m_infoButton =
        &UB::MakeButton(root, "InfoButton", {1, 1}, {-60, -44}, {64, 64}, UiColors::kConfirm, "?");
    // Upright the list fills the width: the button floats over its lower corner instead.
    view.m_infoButton.Get()->gameObject().GetComponent<eng::ui::RectTransform>()->PlaceUpright(
        {1, 0}, {-16, 16}, {64, 64});
}

void Tab(Object& root) {
    auto& rect = root.AddComponent<eng::ui::RectTransform>();
    rect.sizeDelta = kTabSize;
    rect.PlaceUpright({}, kUprightTabSize);
    auto& image = UB::Panel(root, UiColors::kBar, "rounded");
    auto& button = root.AddComponent<eng::ui::Button>();
    button.targetGraphic = &image;
    auto& tab = root.AddComponent<FullscreenTab>();
    tab.m_button = &button;
    auto& caption = UB::Label(root, "Caption", "", 26, UiColors::kWhite);
    caption.heading = true;
    tab.m_caption = &caption;
    Object& lock = UB::Node(root, "Lock", {1, 0.5f}, {-28, 0}, {32, 32});
    UB::Panel(lock, UiColors::kWhite, "lock");
    lock.SetActive(false);
    tab.m_lockImage = &lock;
}

template <class G>
G& Group(Object& groups, const char* name, std::vector<eng::Prefab> pages, bool fancy = false) {
    // The component belongs to the new child object, so the returned reference is good for as long
    // as that child exists.
    auto& group = groups.CreateChild(name).AddComponent<G>();
    group.m_subMenuPrefabs = std::move(pages);
    group.m_showFancyBackground = fancy;
    return group;
}

void Groups(Object& root, FullScreenMenuContainer& menu) {
    Object& groups = root.CreateChild("Groups");
    // A braced list is evaluated from left to right, so the group objects are created in the order
    // in which they are listed. The shop is the one group with the fancy background.
    menu.m_menuGroups = {
        &Group<FullScreenUpgradesGroup>(
            groups, "Upgrades", {&FactoryUpgradesPage, &TransportUpgradesPage, &FactoryManagementPage}),
        &Group<FullScreenQuestsGroup>(groups, "Quests", {&QuestsPage, &JobsPage}),
        &Group<FullScreenCompeteGroup>(groups, "Compete", {&EfficiencyPage, &LeaderboardsPage}),
        &Group<FullScreenShopGroup>(groups, "Shop", {&CurrencyPage, &ThemesPage}, true),
    };
}

}  // namespace

void FullScreenMenuPrefab::Build(Object& root) {
    StretchBelow(root.AddComponent<eng::ui::RectTransform>(), kTopBarHeight, kUprightTopBarHeight);
    UB::Canvas(root, MenuPrefabs::kMenuSortingOrder);
    auto& menu = root.AddComponent<FullScreenMenuContainer>();

    Object& standard = UB::Fill(root, "StandardBackground");
    UB::Panel(standard, UiColors::kPanel);
    Object& fancy = UB::Fill(root, "FancyBackground");
    UB::Panel(fancy, kFancyBackground);
    fancy.SetActive(false);
    menu.m_standardBackground = &standard;
    menu.m_fancyBackground = &fancy;

    Object& tabs = UB::Node(root, "Tabs", {0.5f, 1}, {0, -kTabRowTop}, {0, kTabSize.y});
    tabs.GetComponent<eng::ui::RectTransform>()->PlaceUpright({0, -kUprightTabRowTop},
                                                              {0, kUprightTabSize.y});
    auto& row = tabs.AddComponent<eng::ui::HorizontalLayoutGroup>();
    // Room for the active tab, drawn larger, to grow into.
    row.spacing = kTabSize.x * (FullScreenMenuContainer::kActiveTabScale - 1) / 2 + 10;
    row.fitContent = true;
    row.controlChildCrossSize = false;
    menu.m_tabContainer = &tabs;
    menu.m_tabPrefab = &Tab;
    menu.m_activeTabTextColour = UiColors::kWhite;
    menu.m_disableTabTextColour = kIdleCaption;

    Object& pageView = UB::Fill(root, "PageView");
    StretchBelow(*pageView.GetComponent<eng::ui::RectTransform>(), kPagesTop, kUprightPagesTop);
    pageView.AddComponent<eng::ui::RectMask>();
    auto& pages = pageView.AddComponent<eng::ui::PageView>();
    Object& frames = UB::Fill(pageView, "Pages");
    pages.content = frames.GetComponent<eng::ui::RectTransform>();
    menu.m_horizontalScrollSnap = &pages;
    menu.m_subViewContainer = &frames;
    menu.m_subViewPrefab = &PageFrame;

    Groups(root, menu);
}

}  // namespace Caramora
