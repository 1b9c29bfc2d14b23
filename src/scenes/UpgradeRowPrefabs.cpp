#include "src/scenes/UpgradeRowPrefabs.h"

#include <string>

#include "src/core/Utils.h"
#include "src/tutorial/UIFtueLockControl.h"
#include "src/ui/UiBuilder.h"
#include "src/upgrades/BuildingUpgradeEntry.h"
#include "src/upgrades/QuoteEntry.h"
#include "src/upgrades/QuoteUpgradeMenuHeader.h"
#include "src/upgrades/TransportUpgradeEntry.h"
#include "src/upgrades/TransportUpgradeMenuHeader.h"

namespace Caramora {
namespace {

using eng::Object;
using eng::Vec2;
using eng::ui::HorizontalAlign;
using UB = UiBuilder;

// Rows fill the width of the list (the page's layout stretches them across); headers are bands
// above it. Children are placed from the top-left corner of their parent.
constexpr Vec2 kRowSize{720, 200};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr eng::Color kOverlay{0.05f, 0.05f, 0.12f, 0.72f};
constexpr eng::Color kDenseOverlay{0.05f, 0.05f, 0.12f, 0.9f};
constexpr eng::Color kBand{0.25f, 0.16f, 0.22f, 0.95f};
constexpr eng::Color kRopBadge{0.30f, 0.62f, 0.35f, 1};
constexpr eng::Color kSvBadge{0.85f, 0.38f, 0.55f, 1};
constexpr eng::Color kShine{1, 1, 0.85f, 0.35f};
constexpr eng::Color kTrack{0.32f, 0.30f, 0.38f, 1};
constexpr eng::Color kFill{1, 1, 1, 0.55f};

// Quote cards sit in a row right of the icon: left edge, width and the gap between cards.
constexpr float kQuotesLeft = 150;
// Cards start 180 + 6 = 186 apart, at 150, 336 and 522. The last one ends at 702, inside the 720
// row.
constexpr float kQuoteWidth = 180;
constexpr float kQuoteGap = 6;
constexpr float kQuotesTop = 62;
constexpr float kQuoteHeight = 130;
// Three cards and two gaps: 552 by 130. The 3 is written out, while BuildBuildingUpgradeEntry
// loops to kQuotesPerSet, so a change to the number of cards must be made in both places.
constexpr Vec2 kQuotesAreaSize{3 * kQuoteWidth + 2 * kQuoteGap, kQuoteHeight};
// The transport row's hire text and button, and the panel that covers them while hiring is closed.
constexpr Vec2 kHireArea{458, 56};
// Spans 458 to 712 across and 56 to 192 down. The hire band and the unavailable panel both use it,
// so they stay aligned.
constexpr Vec2 kHireAreaSize{254, 136};

Object& Root(Object& root, Vec2 size) {
    root.AddComponent<eng::ui::RectTransform>().Place(kCentre, {}, size);
    return root;
}

QuoteEntry& BuildQuote(Object& row, int number) {
    const float left = kQuotesLeft + static_cast<float>(number - 1) * (kQuoteWidth + kQuoteGap);
    Object& card =
        UB::At(row, "Quote" + std::to_string(number), left, kQuotesTop, {kQuoteWidth, kQuoteHeight});
    auto& quote = card.AddComponent<QuoteEntry>();
    quote.m_background = &UB::Panel(card, quote.m_rarityBackgrounds[0], "rounded");
    Object& shine = UB::Fill(card, "LegendaryShine");
    UB::Decoration(shine, kShine, "rounded");
    shine.SetActive(false);
    quote.m_legendaryShine = &shine;
    quote.m_modifierText = &UB::TextOn(UB::Node(card, "Modifier", {0.5f, 1}, {0, -6}, {kQuoteWidth - 10, 40}),
                                       30, UiColors::kInk);
    Object& payback = UB::Node(card, "Payback", {0.5f, 1}, {0, -46}, {kQuoteWidth - 10, 20});
    quote.m_paybackText = &UB::TextOn(payback, 16, UiColors::kInk);
    payback.SetActive(false);
    auto& button = UB::MakeButton(card, "PurchaseButton", {0.5f, 0}, {0, 8}, {kQuoteWidth - 16, 54},
                                  UiColors::kConfirm, "");
    quote.m_purchaseButton = &button;
    quote.m_purchaseButtonImage = button.gameObject().GetComponent<eng::ui::Image>();
    quote.m_priceText = &UB::ButtonText(button, 24);
    return quote;
}

// Lies over the quote cards while an upgrade is running, so it must be created after them. Its
// near-opaque overlay keeps the prices below from showing through.
void BuildTimerPanel(Object& row, BuildingUpgradeEntry& entry) {
    Object& panel = UB::At(row, "TimerPanel", kQuotesLeft, kQuotesTop, kQuotesAreaSize);
    UB::Panel(panel, kDenseOverlay, "rounded");
    UB::Decoration(UB::Node(panel, "Clock", kCentre, {-130, 20}, {44, 44}), UiColors::kWhite, "clock");
    entry.m_timerText =
        &UB::TextOn(UB::Node(panel, "Text", kCentre, {0, 20}, {360, 48}), 36, UiColors::kWhite);
    Object& track = UB::Node(panel, "Bar", kCentre, {0, -30}, {460, 24});
    UB::Decoration(track, kTrack, "rounded");
    entry.m_timerFill = &UB::Decoration(UB::Fill(track, "Fill"), UiColors::kConfirm);
    // Progress begins at zero, so the bar does not flash full when the panel first appears.
    entry.m_timerFill->fillAmount = 0;
    entry.m_timerPanel = &panel;
    panel.SetActive(false);
}

// Takes the same rectangle as the timer panel but is left active here, with the ribbon showing and
// the maximum-level line hidden.
void BuildUnavailablePanel(Object& row, BuildingUpgradeEntry& entry) {
    Object& panel = UB::At(row, "UnavailablePanel", kQuotesLeft, kQuotesTop, kQuotesAreaSize);
    UB::Panel(panel, kOverlay, "rounded");
    Object& ribbon = UB::Node(panel, "ContractRibbon", kCentre, {}, {320, 70});
    UB::Decoration(ribbon, UiColors::kBar, "rounded");
    UB::Decoration(UB::Node(ribbon, "Lock", {0, 0.5f}, {34, 0}, {40, 40}), UiColors::kWhite, "lock");
    // The caption is fixed once built, while the contract text beside it has its own field. The
    // contract can therefore change without translating the caption again.
    UB::TextOn(UB::Node(ribbon, "Caption", kCentre, {-5, 0}, {130, 50}), 28, UiColors::kWhite).text =
        Orlu::Utils::TranslationOrKey("FULLSCREEN_MENU/UPGRADES/CONTRACT");
    entry.m_contractText =
        &UB::TextOn(UB::Node(ribbon, "ContractText", {1, 0.5f}, {-24, 0}, {60, 56}), 40, UiColors::kWhite);
    // The maximum-level line is centred on the same spot as the ribbon, so the two are
    // alternatives. The script holds both and can swap them without touching the panel.
    Object& maximum = UB::Node(panel, "MaxLevelText", kCentre, {}, {500, 60});
    UB::TextOn(maximum, 34, UiColors::kWhite).text =
        Orlu::Utils::TranslationOrKey("FULLSCREEN_MENU/UPGRADES/MAX_LEVEL_REACHED");
    maximum.SetActive(false);
    entry.m_unavailablePanel = &panel;
    entry.m_contractRibbon = &ribbon;
    entry.m_maxLevelText = &maximum;
}

// The picture of the upgrade or vehicle on a frame of its own, left of the row's content.
eng::ui::Image& IconIn(Object& row) {
    Object& frame = UB::At(row, "IconFrame", 12, kQuotesTop, {126, 126});
    UB::Decoration(frame, UiColors::kPanel, "rounded");
    auto& icon = UB::Decoration(UB::Node(frame, "Icon", kCentre, {}, {110, 110}), UiColors::kWhite);
    // Pictures of other proportions are fitted into the 110 square instead of being stretched.
    icon.preserveAspect = true;
    return icon;
}

// A small coloured tag under the icon naming what the upgrade raises.
Object& GainBadge(Object& row, const std::string& name, const std::string& label, eng::Color colour) {
    Object& badge = UB::At(row, name, 86, 156, {60, 34});
    UB::Decoration(badge, colour, "rounded");
    UB::Label(badge, "Text", label, 20, UiColors::kWhite);
    return badge;
}

// While the tutorial keeps this row's upgrade locked, a padlock covers its quotes.
void FtueLock(Object& root, BuildingUpgradeEntry& entry) {
    auto& lock = root.AddComponent<UIFtueLockControl>();
    lock.m_lockArg = FtueLockArgs::FactoryUpgrade;
    Object& marker = UB::Node(root, "FtueLock", {0.6f, 0.5f}, {0, -20}, {72, 72});
    UB::Decoration(marker, UiColors::kInk, "lock");
    lock.m_lockObject = &marker;
    entry.SetFtueLock([&entry, handle = eng::Handle<UIFtueLockControl>(&lock)] {
        UIFtueLockControl* control = handle.Get();
        if (!control) return false;
        control->m_linkedUID = entry.UID();
        return control->IsLocking();
    });
}

void BuildBuildingUpgradeEntry(Object& root) {
    Root(root, kRowSize);
    auto& entry = root.AddComponent<BuildingUpgradeEntry>();
    entry.m_background = &UB::Panel(root, entry.m_DefaultBackground, "rounded");
    Object& titleBand = UB::At(root, "TitleBackground", 12, 10, {560, 46});
    entry.m_titleBackground = &UB::Decoration(titleBand, entry.m_DefaultBackground, "rounded");
    entry.m_title =
        &UB::TextOn(UB::At(titleBand, "Title", 14, 0, {532, 46}), 30, UiColors::kInk, HorizontalAlign::Left);
    Object& levelBand = UB::Node(root, "LevelBackground", {1, 1}, {-12, -10}, {122, 46});
    UB::Decoration(levelBand, UiColors::kBar, "rounded");
    entry.m_levelBackground = &levelBand;
    entry.m_levelText = &UB::TextOn(UB::Fill(levelBand, "LevelText"), 28, UiColors::kWhite);
    entry.m_buildingIcon = &IconIn(root);
    entry.m_ropIcon = &GainBadge(root, "RopIcon", "ROP", kRopBadge);
    entry.m_svIcon = &GainBadge(root, "SvIcon", "SV", kSvBadge);
    for (int number = 1; number <= UpgradeQuoteController::kQuotesPerSet; ++number)
        entry.m_QuoteList[static_cast<std::size_t>(number - 1)] = &BuildQuote(root, number);
    BuildTimerPanel(root, entry);
    BuildUnavailablePanel(root, entry);
    FtueLock(root, entry);
}

void BuildQuoteUpgradeMenuHeader(Object& root) {
    Root(root, {kRowSize.x, 80});
    UB::Panel(root, kBand, "rounded");
    auto& header = root.AddComponent<QuoteUpgradeMenuHeader>();
    UB::Decoration(UB::At(root, "Clock", 16, 18, {44, 44}), UiColors::kWhite, "clock");
    // The two texts meet at x = 390. Aligning them to opposite sides keeps a gap between them
    // unless the strings grow long.
    header.m_refreshTimerText = &UB::TextOn(UB::At(root, "RefreshTimer", 70, 10, {320, 60}), 28,
                                            UiColors::kWhite, HorizontalAlign::Left);
    header.m_factoryValueText = &UB::TextOn(UB::At(root, "FactoryValue", 390, 10, {314, 60}), 28,
                                            UiColors::kWhite, HorizontalAlign::Right);
}

void BuildTransportUpgradeEntry(Object& root) {
    Root(root, kRowSize);
    UB::Panel(root, UiColors::kWhite, "rounded");
    auto& entry = root.AddComponent<TransportUpgradeEntry>();
    // Creates a left-aligned dark text at a top-left position. It returns a pointer because the
    // entry's fields are assigned from one.
    const auto text = [&root](const std::string& name, float left, float top, Vec2 size, float fontSize) {
        return &UB::TextOn(UB::At(root, name, left, top, size), fontSize, UiColors::kInk,
                           HorizontalAlign::Left);
    };
    entry.m_title = text("Title", 12, 10, {560, 46}, 30);
    entry.m_icon = &IconIn(root);
    entry.m_exportText = text("Export", 150, 62, {300, 42}, 30);
    entry.m_rentedText = text("Rented", 150, 106, {300, 36}, 24);
    UB::Decoration(UB::At(root, "ExpiryClock", 150, 148, {32, 32}), UiColors::kInk, "clock");
    // Starts 6 units after the clock, which ends at 182, and ends at 450, just short of the hire
    // area at 458.
    entry.m_expiryText = text("Expiry", 188, 146, {262, 36}, 24);
    // The hire text turns white or black with affordability, so it sits on a mid-tone band.
    UB::Decoration(UB::At(root, "HireArea", kHireArea.x, kHireArea.y, kHireAreaSize), UiColors::kBar,
                   "rounded");
    // The row fills the days into the text it finds here when it wakes.
    entry.m_hireText = &UB::TextOn(UB::At(root, "Hire", 466, 62, {242, 40}), 24, UiColors::kInk);
    entry.m_hireText->text = Orlu::Utils::TranslationOrKey("FULLSCREEN_MENU/TRANSPORT/HIRE_DAYS");
    auto& button = UB::MakeButton(root, "HireButton", {1, 0}, {-12, 14}, {242, 72}, UiColors::kConfirm, "");
    entry.m_purchaseButton = &button;
    entry.m_purchaseButtonImage = button.gameObject().GetComponent<eng::ui::Image>();
    entry.m_priceText = &UB::ButtonText(button, 26);
    // Created after the hire text and button, and on the band's rectangle, so it covers both. It
    // starts hidden, which leaves hiring open on a new row.
    Object& panel = UB::At(root, "UnavailablePanel", kHireArea.x, kHireArea.y, kHireAreaSize);
    UB::Panel(panel, kDenseOverlay, "rounded");
    entry.m_unavailableText = &UB::Label(panel, "Text", "", 24, UiColors::kWhite);
    entry.m_unavailablePanel = &panel;
    panel.SetActive(false);
}

// The header is 120 tall and stacks export rate, bar and excess text; the last ends at 82 + 34 =
// 116, so a taller font or an extra line needs a larger root.
void BuildTransportUpgradeMenuHeader(Object& root) {
    Root(root, {kRowSize.x, 120});
    UB::Panel(root, kBand, "rounded");
    auto& header = root.AddComponent<TransportUpgradeMenuHeader>();
    header.m_exportRateText = &UB::TextOn(UB::At(root, "ExportRate", 20, 8, {680, 42}), 30, UiColors::kWhite);
    Object& bar = UB::At(root, "Bar", 30, 54, {660, 24});
    // The component supplies the bar's starting colour, so it must already have been added.
    header.m_background = &UB::Decoration(bar, header.m_FillBarGreen, "rounded");
    // The fill is half-transparent white over the coloured bar, so it shows as a lighter tone of
    // whatever colour the background has.
    header.m_progressBar = &UB::Decoration(UB::Fill(bar, "Fill"), kFill);
    header.m_excessText = &UB::TextOn(UB::At(root, "Excess", 20, 82, {680, 34}), 24, UiColors::kWhite);
}

}  // namespace

// Ties each resource name to its builder. No row exists until a prefab is instantiated, so the
// builders must not rely on anything set up here.
void UpgradeRowPrefabs::Register(eng::Resources& resources) {
    resources.RegisterPrefab(kBuildingUpgradeEntry, &BuildBuildingUpgradeEntry);
    resources.RegisterPrefab(kQuoteUpgradeMenuHeader, &BuildQuoteUpgradeMenuHeader);
    resources.RegisterPrefab(kTransportUpgradeEntry, &BuildTransportUpgradeEntry);
    resources.RegisterPrefab(kTransportUpgradeMenuHeader, &BuildTransportUpgradeMenuHeader);
}

}  // namespace Caramora
