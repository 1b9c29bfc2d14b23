#include "src/competition/CompetePrefabs.h"

#include "engine/ui/LayoutGroup.h"
#include "src/competition/EfficiencyUIController.h"
#include "src/competition/LeaderboardEntry.h"
#include "src/competition/LeaderboardUIController.h"
#include "src/ui/UiBuilder.h"

namespace Caramora {
namespace {

using eng::Object;
using eng::Vec2;
using UB = UiBuilder;
using eng::ui::HorizontalAlign;

constexpr float kWidth = 720;
constexpr Vec2 kRowSize{kWidth, 76};
constexpr eng::Color kRowBackground{1, 1, 1, 0.7f};
constexpr eng::Color kHighlight{1.0f, 0.85f, 0.35f, 0.55f};
constexpr eng::Color kBand{0.85f, 0.25f, 0.45f, 0.92f};
constexpr float kThemeSpot = 116;
constexpr float kRowGap = 8;

// Makes a node with the given name and puts the label in a child called "Text". The returned
// component therefore sits one level below the named node.
eng::ui::Text& TextIn(Object& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size, float fontSize,
                      eng::Color colour = UiColors::kInk, HorizontalAlign align = HorizontalAlign::Center) {
    auto& text = UB::Label(UB::Node(parent, name, anchor, at, size), "Text", "", fontSize, colour);
    text.horizontalAlign = align;
    return text;
}

eng::ui::Image& Icon(Object& parent, const char* name, Vec2 anchor, Vec2 at, float size) {
    auto& image = UB::Panel(UB::Node(parent, name, anchor, at, {size, size}), UiColors::kInk, "gem");
    image.preserveAspect = true;
    return image;
}

// A rank block: its icon above its title and threshold.
void RankBlock(Object& parent, const char* name, float x, eng::ui::Image*& icon, eng::ui::Text*& text) {
    // The icon and text come back through reference parameters, because the page's fields are not
    // plain pointers that could be bound here.
    Object& block = UB::Node(parent, name, {0.5f, 0.5f}, {x, 0}, {220, 200});
    UB::Panel(block, kRowBackground, "rounded");
    icon = &Icon(block, "Icon", {0.5f, 1}, {0, -20}, 70);
    text = &TextIn(block, "Rank", {0.5f, 0}, {0, 15}, {210, 90}, 24);
}

// A vertical list inside the page, as tall as its rows.
Object& RowList(Object& page, const char* name) {
    // Starts with no height; fitContent lets the layout group grow it with its rows.
    Object& list = UB::Node(page, name, {0.5f, 1}, {}, {kWidth, 0});
    auto& rows = list.AddComponent<eng::ui::VerticalLayoutGroup>();
    rows.spacing = kRowGap;
    rows.fitContent = true;
    return list;
}

}  // namespace

// The three blocks get a size but no offset of their own, so their vertical arrangement is not
// decided here.
void CompetePrefabs::EfficiencyPage(Object& root, EfficiencyUIController& page) {
    Object& score = UB::Node(root, "Score", {0.5f, 1}, {}, {kWidth, 130});
    UB::Panel(score, kBand, "rounded");
    page.m_scoreText = &TextIn(score, "Value", {0.5f, 1}, {0, -14}, {kWidth - 40, 60}, 40, UiColors::kWhite);
    page.m_scoreText.Get()->heading = true;
    page.m_termsText = &TextIn(score, "Terms", {0.5f, 0}, {0, 14}, {kWidth - 40, 40}, 22, UiColors::kWhite);

    Object& ranks = UB::Node(root, "Ranks", {0.5f, 1}, {}, {kWidth, 220});
    // Both locals are reused for all three blocks, so each pair must be stored in the page before
    // the next RankBlock call overwrites it. Blocks 220 wide at -240, 0 and 240 leave gaps of 20
    // and span 700 of the 720 width.
    eng::ui::Image* icon = nullptr;
    eng::ui::Text* text = nullptr;
    RankBlock(ranks, "Previous", -240, icon, text);
    page.m_previousRankIcon = icon;
    page.m_previousRankText = text;
    RankBlock(ranks, "Current", 0, icon, text);
    page.m_currentRankIcon = icon;
    page.m_currentRankText = text;
    RankBlock(ranks, "Next", 240, icon, text);
    page.m_nextRankIcon = icon;
    page.m_nextRankText = text;

    Object& trophies = UB::Node(root, "Trophies", {0.5f, 1}, {}, {kWidth, 90});
    UB::Panel(trophies, kRowBackground, "rounded");
    page.m_trophyText = &TextIn(trophies, "Total", {0.5f, 0.5f}, {0, 18}, {kWidth - 40, 40}, 28);
    page.m_countdownText = &TextIn(trophies, "Countdown", {0.5f, 0.5f}, {0, -22}, {kWidth - 40, 34}, 24);
}

void CompetePrefabs::LeaderboardsPage(Object& root, LeaderboardUIController& page) {
    Object& header = UB::Node(root, "Header", {0.5f, 1}, {}, {kWidth, 130});
    UB::Panel(header, kBand, "rounded");
    // Centres at -150 and 150 with a width of 260 leave 40 between the two buttons.
    auto& trophies = UB::MakeButton(header, "TrophiesButton", {0.5f, 1}, {-150, -12}, {260, 60},
                                    UiColors::kWhite, "Trophies");
    auto& efficiency = UB::MakeButton(header, "EfficiencyButton", {0.5f, 1}, {150, -12}, {260, 60},
                                      UiColors::kWhite, "Efficiency");
    page.m_trophiesButton = &trophies;
    page.m_efficiencyButton = &efficiency;
    // Relies on MakeButton naming its caption child "Text"; a change of that name has to be made
    // here too.
    page.m_trophiesCaption = trophies.gameObject().FindChild("Text")->GetComponent<eng::ui::Text>();
    page.m_efficiencyCaption = efficiency.gameObject().FindChild("Text")->GetComponent<eng::ui::Text>();
    page.m_bottomText =
        &TextIn(header, "Countdown", {0.5f, 0}, {0, 10}, {kWidth - 40, 36}, 24, UiColors::kWhite);
    page.m_header = &header;

    Object& waiting = UB::Node(root, "Waiting", {0.5f, 1}, {}, {kWidth, 60});
    UB::Label(waiting, "Text", "Waiting for connection...", 26, UiColors::kInk);
    // The page holds the whole node, not just its label, so the line can be shown or hidden as one
    // object.
    page.m_waitingText = &waiting;
    page.m_topContainer = &RowList(root, "TopRows");
    page.m_aroundContainer = &RowList(root, "AroundRows");
    page.m_rowPrefab = &LeaderboardRow;
    // The distance from one row to the next, 76 + 8 = 84. It uses the same gap as RowList's
    // spacing, so the two stay in agreement when the gap changes.
    page.m_rowPitch = kRowSize.y + kRowGap;
}

void CompetePrefabs::LeaderboardRow(Object& root) {
    root.AddComponent<eng::ui::RectTransform>().Place({0.5f, 1}, {}, kRowSize);
    UB::Panel(root, kRowBackground, "rounded");
    auto& entry = root.AddComponent<LeaderboardEntry>();
    Object& highlight = UB::Fill(root, "Highlight");
    UB::Panel(highlight, kHighlight, "rounded");
    entry.m_highlight = &highlight;
    Object& badge = UB::Node(root, "Badge", {0, 0.5f}, {44, 0}, {60, 60});
    entry.m_positionBadge = &UB::Panel(badge, kBand, "rounded");
    entry.m_positionText = &UB::Label(badge, "Position", "", 26, UiColors::kWhite);
    entry.m_themeImage =
        &UB::Panel(UB::Node(root, "Theme", {0, 0.5f}, {kThemeSpot, 0}, {54, 54}), UiColors::kWhite);
    entry.m_themeImage.Get()->preserveAspect = true;
    entry.m_themeImage.Get()->gameObject().SetActive(false);
    entry.m_themeSpot = kThemeSpot;
    entry.m_nameText =
        &TextIn(root, "Name", {0, 0.5f}, {190, 10}, {300, 36}, 26, UiColors::kInk, HorizontalAlign::Left);
    entry.m_contractText = &TextIn(root, "Contract", {0, 0.5f}, {190, -20}, {300, 26}, 20, UiColors::kInk,
                                   HorizontalAlign::Left);
    entry.m_rankIcon = &Icon(root, "RankIcon", {1, 0.5f}, {-200, 0}, 44);
    entry.m_valueText =
        &TextIn(root, "Value", {1, 0.5f}, {-20, 0}, {160, 40}, 28, UiColors::kInk, HorizontalAlign::Right);
    entry.m_trophyText =
        &TextIn(root, "Trophies", {1, 0.5f}, {-70, 0}, {140, 40}, 28, UiColors::kInk, HorizontalAlign::Right);
    Object& cup = UB::Node(root, "TrophyIcon", {1, 0.5f}, {-20, 0}, {40, 40});
    UB::Panel(cup, UiColors::kWhite, "trophy");
    entry.m_trophyIcon = &cup;
}

}  // namespace Caramora
