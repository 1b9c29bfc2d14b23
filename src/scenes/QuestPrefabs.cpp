#include "src/scenes/QuestPrefabs.h"

#include "src/core/Utils.h"
#include "src/quests/CurrentQuestUI.h"
#include "src/quests/FullScreenSubMenuJobs.h"
#include "src/quests/FullScreenSubMenuQuests.h"
#include "src/quests/QuestEntryUI.h"
#include "src/quests/TaskEntryUI.h"
#include "src/scenes/FullScreenMenuPrefab.h"
#include "src/ui/UiBuilder.h"

namespace Caramora {
namespace {

using eng::Object;
using eng::Vec2;
using eng::ui::HorizontalAlign;
using UB = UiBuilder;

// Rows and headers share the width 720, and the offsets below are worked out by hand against it.
// In the quest row the bar ends at 20 + 440 = 460 and the reward spans 490 to 700, so a new width
// means new offsets.
constexpr Vec2 kQuestRowSize{720, 130};
constexpr Vec2 kJobRowSize{720, 150};
constexpr Vec2 kHeaderSize{720, 80};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr eng::Color kRowBackground{1, 1, 1, 0.85f};
constexpr eng::Color kTrack{0.32f, 0.30f, 0.38f, 1};
constexpr eng::Color kBand{0.25f, 0.16f, 0.22f, 0.95f};
constexpr eng::Color kMask{0.05f, 0.05f, 0.12f, 0.35f};
constexpr eng::Color kWarning{0.9f, 0.3f, 0.2f, 1};

// A bar with its fill and a text over it; returns the bar's container.
Object& Bar(Object& parent, float left, float top, Vec2 size, eng::ui::Image*& fill, eng::ui::Text*& text) {
    // The fill and text come back through the reference parameters, which are overwritten whatever
    // they held. The bar starts empty, and the text is created after the fill so that it stays
    // readable over it.
    Object& bar = UB::At(parent, "ProgressBar", left, top, size);
    UB::Decoration(bar, kTrack, "rounded");
    fill = &UB::Decoration(UB::Fill(bar, "Fill"), UiColors::kConfirm);
    fill->fillAmount = 0;
    text = &UB::Label(bar, "ProgressText", "", 20, UiColors::kWhite);
    return bar;
}

void BuildQuestEntry(Object& root) {
    // The RectTransform comes first, because the children are laid out inside this rectangle.
    root.AddComponent<eng::ui::RectTransform>().Place(kCentre, {}, kQuestRowSize);
    UB::Panel(root, kRowBackground, "rounded");
    auto& entry = root.AddComponent<QuestEntryUI>();
    entry.m_title = &UB::TextAt(root, "Title", 20, 12, {460, 40}, 26);
    // Bar returns its parts through raw pointers, so locals receive them before they are copied
    // into the entry's fields.
    eng::ui::Image* fill = nullptr;
    eng::ui::Text* progress = nullptr;
    entry.m_progressBar = &Bar(root, 20, 66, {440, 34}, fill, progress);
    entry.m_progressFill = fill;
    entry.m_progressTitle = progress;
    Object& reward = UB::At(root, "RewardInfo", 490, 10, {210, 56});
    entry.m_rewardInfo = &reward;
    entry.m_subinfo =
        &UB::TextAt(reward, "Rewards", 0, 0, {210, 56}, 24, UiColors::kInk, HorizontalAlign::Right);
    auto& collect =
        UB::MakeButton(root, "CollectButton", {1, 0}, {-110, 14}, {200, 52}, UiColors::kConfirm, "");
    entry.m_collectButton = &collect;
    entry.m_collectButtonText = &UB::ButtonText(collect, 22);
    // A new row offers nothing to collect, so the button stays hidden until it is activated.
    collect.gameObject().SetActive(false);
    Object& marker = UB::Node(root, "NoConnection", {1, 0}, {-232, 40}, {36, 36});
    UB::Decoration(marker, kWarning, "rounded");
    UB::Label(marker, "Text", "!", 26, UiColors::kWhite);
    marker.SetActive(false);
    // The whole marker object is stored, so switching it shows or hides the badge and its "!"
    // together.
    entry.m_statusImage = &marker;
}

// The rarity trim frames the icon; the mask greys the row while another job runs.
void JobIcon(Object& row, TaskEntryUI& entry) {
    Object& frame = UB::At(row, "IconFrame", 14, 14, {120, 120});
    UB::Decoration(frame, UiColors::kPanel, "rounded");
    entry.m_jobImage = &UB::Decoration(UB::Node(frame, "Icon", kCentre, {}, {96, 96}), UiColors::kInk);
    entry.m_trimImages = {&UB::Decoration(UB::Fill(frame, "Trim"), UiColors::kWhite)};
    entry.m_trimImages.front().Get()->gameObject().SetActive(false);  // until a rarity gives it a picture
    // The padlock above, the level it opens at below it, both in ink on the frame's cream.
    Object& lock = UB::Node(frame, "Lock", kCentre, {0, 12}, {56, 56});
    UB::Decoration(lock, UiColors::kInk, "lock");
    lock.SetActive(false);
    entry.m_lockMarker = &lock;
    entry.m_lockText = &UB::Label(UB::Node(frame, "LockLevel", {0.5f, 0}, {0, 8}, {100, 28}), "Text", "", 22,
                                  UiColors::kInk);
    entry.m_lockedImages = {&lock, &entry.m_lockText.Get()->gameObject()};
    for (const auto& shown : entry.m_lockedImages) shown.Get()->SetActive(false);
}

void BuildTaskEntry(Object& root) {
    root.AddComponent<eng::ui::RectTransform>().Place(kCentre, {}, kJobRowSize);
    UB::Panel(root, kRowBackground, "rounded");
    auto& entry = root.AddComponent<TaskEntryUI>();
    // A locked slot is a dark card: its title is white.
    Object& backdrop = UB::Fill(root, "LockedBackdrop");
    UB::Decoration(backdrop, kBand, "rounded");
    backdrop.SetActive(false);
    JobIcon(root, entry);
    // Has to follow JobIcon, which assigns m_lockedImages afresh; added earlier, the backdrop
    // would be lost from the list.
    entry.m_lockedImages.emplace_back(&backdrop);
    entry.m_title = &UB::TextAt(root, "Title", 150, 12, {360, 40}, 26);
    Object& box = UB::At(root, "RewardBox", 150, 56, {300, 44});
    entry.m_rewardedBoxBackground = &UB::Decoration(box, UiColors::kPanel, "rounded");
    entry.m_subinfo = &UB::TextAt(box, "Rewards", 10, 0, {280, 44}, 24);
    // Clock and time share one parent, so hiding the timer takes both away.
    Object& timer = UB::At(root, "Timer", 150, 106, {300, 34});
    UB::Decoration(UB::At(timer, "Clock", 0, 2, {30, 30}), UiColors::kInk, "clock");
    entry.m_statusText = &UB::TextAt(timer, "StatusText", 40, 0, {260, 34}, 22);
    entry.m_timerGO = &timer;
    eng::ui::Image* fill = nullptr;
    eng::ui::Text* progress = nullptr;
    entry.m_progressBar = &Bar(root, 470, 98, {230, 34}, fill, progress);
    entry.m_progressFill = fill;
    entry.m_progressTitle = progress;
    auto& begin = UB::MakeButton(root, "BeginButton", {1, 0}, {-125, 24}, {210, 56}, UiColors::kConfirm, "");
    entry.m_beginJobButton = &begin;
    entry.m_beginJobText = &UB::ButtonText(begin, 24);
    // Begin and collect occupy the same place and size, so they should not show together. Collect
    // starts hidden, which leaves begin visible on a new row.
    auto& collect = UB::MakeButton(root, "CollectButton", {1, 0}, {-125, 24}, {210, 56}, UiColors::kBar, "");
    entry.m_collectJobButton = &collect;
    entry.m_collectJobText = &UB::ButtonText(collect, 24);
    collect.gameObject().SetActive(false);
    // Created last so that it covers the complete row, buttons included.
    Object& mask = UB::Fill(root, "DisableMask");
    UB::Decoration(mask, kMask, "rounded");
    mask.SetActive(false);
    entry.m_disableMask = &mask;
    // The title is left out because a locked slot still shows it. The icon image is listed without
    // its frame, since the lock and level are drawn on that frame.
    entry.m_stuffToHide = {&box,
                           &timer,
                           &begin.gameObject(),
                           &collect.gameObject(),
                           entry.m_progressBar.Get(),
                           &entry.m_jobImage.Get()->gameObject()};
    // The mask is reachable both through m_disableMask and through this list, so code that
    // switches one also affects the other.
    entry.m_tempDisabledObjects = {&mask};
}

}  // namespace

// Stores the builders under their resource names; no row is built at this point.
void QuestPrefabs::Register(eng::Resources& resources) {
    resources.RegisterPrefab(kQuestEntry, &BuildQuestEntry);
    resources.RegisterPrefab(kTaskEntry, &BuildTaskEntry);
}

void QuestPrefabs::QuestsHeader(Object& page, FullScreenSubMenuQuests& menu) {
    Object& header = UB::Node(page, "Header", {0.5f, 1}, {}, kHeaderSize);
    UB::Panel(header, kBand, "rounded");
    // The caption is translated while the header is built and the menu gets no handle to it,
    // unlike the button, which it needs to show and hide.
    UB::Label(UB::Node(header, "Caption", {0, 0.5f}, {200, 0}, {360, 60}), "Text",
              Orlu::Utils::TranslationOrKey("FULLSCREEN_MENU/QUESTS/HEADER"), 28, UiColors::kWhite);
    auto& all =
        UB::MakeButton(header, "CollectAllButton", {1, 0.5f}, {-130, 0}, {230, 56}, UiColors::kConfirm,
                       Orlu::Utils::TranslationOrKey("QUESTS/BUTTON/COLLECT_ALL"));
    // Hidden at first; the menu can bring it up through m_collectAllButton.
    all.gameObject().SetActive(false);
    menu.m_header = &header;
    menu.m_collectAllButton = &all;
}

void QuestPrefabs::JobsHeader(Object& page, FullScreenSubMenuJobs& menu) {
    Object& header = UB::Node(page, "Header", {0.5f, 1}, {}, kHeaderSize);
    UB::Panel(header, kBand, "rounded");
    UB::Decoration(UB::Node(header, "Clock", {0, 0.5f}, {40, 0}, {44, 44}), UiColors::kWhite, "clock");
    auto& text = UB::Label(UB::Node(header, "RefreshTimer", {0, 0.5f}, {290, 0}, {460, 60}), "Text", "", 28,
                           UiColors::kWhite);
    // Left alignment keeps the start of the countdown still beside the clock while its length
    // changes.
    text.horizontalAlign = HorizontalAlign::Left;
    menu.m_header = &header;
    menu.m_refreshText = &text;
}

void QuestPrefabs::CurrentQuestWidget(Object& hud) {
    auto& button = UB::MakeButton(hud, "CurrentQuest", {1, 1}, {-250, -160}, {440, 100}, kRowBackground, "");
    Object& root = button.gameObject();
    // Upright it sits below the taller top bar.
    root.GetComponent<eng::ui::RectTransform>()->PlaceUpright(
        {-250, -FullScreenMenuPrefab::kUprightBelowTopBar}, {440, 100});
    if (Object* label = root.FindChild("Text")) label->SetActive(false);
    auto& widget = root.AddComponent<CurrentQuestUI>();
    widget.m_button = &button;
    widget.m_title = &UB::TextAt(root, "Title", 16, 8, {408, 44}, 24);
    eng::ui::Image* fill = nullptr;
    eng::ui::Text* progress = nullptr;
    widget.m_progressBar = &Bar(root, 16, 56, {408, 32}, fill, progress);
    widget.m_progressImageFill = fill;
    widget.m_progressText = progress;
}

}  // namespace Caramora
