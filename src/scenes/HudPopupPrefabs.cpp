#include "src/scenes/HudPopupPrefabs.h"

#include <iterator>
#include <string>

#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "src/core/Utils.h"
#include "src/hud/SettingsPopup.h"
#include "src/hud/StatsPopup.h"
#include "src/hud/StatsPopupStat.h"
#include "src/scenes/PopupFrame.h"
#include "src/scenes/SupportPrefabs.h"
#include "src/ui/UiBuilder.h"

namespace Caramora {
namespace {

using eng::Object;
using eng::Vec2;
using UB = UiBuilder;

constexpr Vec2 kStatsPanel{720, 660};
constexpr float kStatRowHeight = 40;
// Rows and columns start under the frame's header.
constexpr float kContentTop = -130;
constexpr Vec2 kSettingsPanel{1040, 720};
constexpr float kSettingsRowStep = 60;
// Upright the settings are one column of rows above two columns of buttons, each a thumb's height
// on a small phone (where a unit is half a point) with room between them.
constexpr Vec2 kUprightSettingsPanel{680, SettingsPopup::kUprightPanelHeight};
constexpr float kUprightRowStep = SettingsPopup::kUprightRowStep;
constexpr float kUprightRowHeight = 84;
// Upright the rows lie between the header and the player's details, and scroll there when the panel
// is shorter than they are tall.
constexpr float kUprightRowsTop = 120;
constexpr float kUprightRowsBottom = 214;
constexpr float kUprightContentTop = -10;
constexpr float kUprightButtonsTop = kUprightContentTop - 7 * kUprightRowStep - kUprightRowHeight - 16;
constexpr eng::Color kOff{0.55f, 0.55f, 0.6f, 1};
constexpr eng::Color kTrack{0, 0, 0, 0.2f};

// Opened without popup arguments, these popups keep the frame's texts: a header, no body and one
// button that closes them.
template <class P>
void CloseButtonOnly(P& popup, const std::string& header) {
    popup.m_HeaderText.Get()->text = header;
    // The body and the cancel button are hidden, not removed, so the popup's fields for them stay
    // valid.
    popup.m_BodyText.Get()->gameObject().SetActive(false);
    popup.m_CancelButton.Get()->gameObject().SetActive(false);
    // With the cancel button hidden, the remaining one goes to the middle of the lower edge.
    popup.m_ConfirmButton.Get()->gameObject().template GetComponent<eng::ui::RectTransform>()->Place(
        {0.5f, 0}, {0, 24}, {240, 64});
    popup.m_ConfirmButtonText.Get()->text = Orlu::Utils::GetTranslation("POPUPS/OK").value_or("OK");
}

// The name goes to the outer node, while the returned text sits on a child called "Text".
eng::ui::Text& LeftLabel(Object& parent, const char* name, Vec2 position, Vec2 size,
                         const std::string& text) {
    auto& label =
        UB::Label(UB::Node(parent, name, {0, 0.5f}, position, size), "Text", text, 24, UiColors::kInk);
    label.horizontalAlign = eng::ui::HorizontalAlign::Left;
    return label;
}

void StatRow(Object& container, int index) {
    // Row 3 starts at -120 inside the container; being 4 units lower than the step, the rows keep
    // a gap between them.
    Object& row = UB::Node(container, "Stat" + std::to_string(index), {0.5f, 1},
                           {0, -kStatRowHeight * static_cast<float>(index)}, {640, kStatRowHeight - 4});
    auto& stat = row.AddComponent<StatsPopupStat>();
    stat.m_background = &UB::Panel(row, StatsPopup::kNormalBackground, "rounded");
    stat.m_statNameText = &LeftLabel(row, "Name", {16, 0}, {340, 32}, "");
    auto& value =
        UB::Label(UB::Node(row, "Value", {1, 0.5f}, {-16, 0}, {270, 32}), "Text", "", 24, UiColors::kInk);
    value.horizontalAlign = eng::ui::HorizontalAlign::Right;
    stat.m_statValueText = &value;
}

// Refers to the popup's own fields, so SettingRow fills them directly. A pair must not outlive its
// popup.
struct SwitchPair {
    eng::Handle<eng::ui::Button>& on;
    eng::Handle<eng::ui::Button>& off;
};

void Upright(Object& object, Vec2 position, Vec2 size) {
    object.GetComponent<eng::ui::RectTransform>()->PlaceUpright(position, size);
}

// A settings row with its label; upright the row is as wide as the panel allows and its label wider.
Object& LabelledRow(Object& panel, const std::string& name, const std::string& label, int index) {
    const auto at = static_cast<float>(index);
    Object& row =
        UB::Node(panel, name + "Row", {0.5f, 1}, {-260, kContentTop - kSettingsRowStep * at}, {480, 58});
    Upright(row, {0, kUprightContentTop - kUprightRowStep * at}, {640, kUprightRowHeight});
    Upright(*LeftLabel(row, "Label", {10, 0}, {170, 50}, label).gameObject().Parent(), {10, 0},
            {270, kUprightRowHeight});
    return row;
}

// A settings row: its label, the on/off pair ("<name>On", "<name>Off") in one place, and for a
// volume its slider.
Object& SettingRow(Object& panel, const std::string& name, const std::string& label, int index,
                   SwitchPair pair) {
    Object& row = LabelledRow(panel, name, label, index);
    pair.on = &UB::MakeButton(row, name + "On", {0, 0.5f}, {190, 0}, {110, 50}, UiColors::kConfirm, "ON");
    pair.off = &UB::MakeButton(row, name + "Off", {0, 0.5f}, {190, 0}, {110, 50}, kOff, "OFF");
    for (eng::ui::Button* button : {pair.on.Get(), pair.off.Get()})
        Upright(button->gameObject(), {290, 0}, {120, kUprightRowHeight});
    return row;
}

// The notation row: its label and one button that names the notation in use.
void NotationRow(Object& panel, SettingsPopup& popup, int index) {
    Object& row = LabelledRow(panel, "Notation", "Numbers", index);
    auto& button =
        UB::MakeButton(row, "NotationButton", {0, 0.5f}, {245, 0}, {220, 50}, UiColors::kConfirm, "");
    Upright(button.gameObject(), {290, 0}, {330, kUprightRowHeight});
    popup.m_NotationButton = &button;
    popup.m_NotationText = button.gameObject().GetComponentInChildren<eng::ui::Text>();
}

void VolumeSlider(Object& row, const std::string& name, eng::Handle<eng::ui::Slider>& field) {
    Object& track = UB::Node(row, name, {0, 0.5f}, {315, 0}, {150, 22});
    Upright(track, {425, 0}, {205, 22});
    UB::Panel(track, kTrack, "rounded");
    auto& slider = track.AddComponent<eng::ui::Slider>();
    slider.minValue = 0;
    slider.maxValue = SettingsPopup::kSliderScale;
    // A plain bar: the rounded sprite is drawn sliced, which ignores the fill amount.
    slider.fill = &UB::Panel(UB::Fill(track, "Fill"), UiColors::kBar);
    field = &slider;
}

// The rows' viewport and the content that scrolls in it. On a screen on its side both are the panel,
// and nothing moves.
Object& ScrollingRows(Object& panel, SettingsPopup& popup) {
    Object& viewport = UB::Fill(panel, "Rows");
    viewport.GetComponent<eng::ui::RectTransform>()->PlaceUpright(
        {0, (kUprightRowsBottom - kUprightRowsTop) / 2}, {0, -kUprightRowsTop - kUprightRowsBottom});
    viewport.AddComponent<eng::ui::RectMask>();
    Object& content = UB::Fill(viewport, "Content");
    content.GetComponent<eng::ui::RectTransform>()->PlaceUpright(
        {0.5f, 1}, {},
        {kUprightSettingsPanel.x, kUprightSettingsPanel.y - kUprightRowsTop - kUprightRowsBottom});
    // On the panel, so that a drag anywhere on it scrolls the rows.
    auto& scroll = panel.AddComponent<eng::ui::ScrollRect>();
    scroll.horizontal = false;
    scroll.viewport = viewport.GetComponent<eng::ui::RectTransform>();
    scroll.content = content.GetComponent<eng::ui::RectTransform>();
    popup.m_rowsScroll = &scroll;
    return content;
}

void SettingsButtons(Object& panel, SettingsPopup& popup) {
    const struct {
        const char* name;
        const char* text;
        eng::Handle<eng::ui::Button>& field;
    } buttons[] = {{"ChangeNameButton", "Change name", popup.m_ChangeNameButton},
                   {"StatsButton", "Stats", popup.m_StatsButton},
                   {"FeedbackButton", "Feedback", popup.m_FeedbackButton},
                   {"DiscordButton", "Community chat", popup.m_DiscordButton},
                   {"PrivacyPolicyButton", "Privacy policy", popup.m_PrivacyPolicyButton},
                   {"TermsButton", "Terms of service", popup.m_TermsAndConditionsButton},
                   {"RecoveryCodeButton", "Recovery code", popup.m_RecoveryCodeButton},
                   {"EnterRecoveryCodeButton", "Use a recovery code", popup.m_EnterRecoveryCodeButton}};
    // The buttons share the height of the switch rows beside them.
    const float step = kSettingsRowStep * 7 / static_cast<float>(std::size(buttons) - 1);
    int index = 0;
    for (const auto& b : buttons) {
        const int at = index++;
        b.field =
            &UB::MakeButton(panel, b.name, {0.5f, 1}, {270, kContentTop - step * static_cast<float>(at)},
                            {380, 50}, UiColors::kConfirm, b.text);
        // Upright: two columns, left then right, row by row.
        const float column = at % 2 == 0 ? -167.0f : 167.0f;
        Upright(b.field.Get()->gameObject(),
                {column, kUprightButtonsTop - kUprightRowStep * static_cast<float>(at / 2)},
                {324, kUprightRowHeight});
    }
}

}  // namespace

void HudPopupPrefabs::BuildStats(Object& root) {
    auto& popup = PopupFrame::Build<StatsPopup>(root, kStatsPanel);
    CloseButtonOnly(popup, StatsPopup::kHeader);
    // As tall as all its rows together, so the container grows with kStatCount while the panel
    // does not.
    Object& container = UB::Node(*popup.m_PopupTransform.Get(), "Stats", {0.5f, 1}, {0, kContentTop},
                                 {640, StatsPopup::kStatCount * kStatRowHeight});
    popup.m_statsContainer = &container;
    for (int i = 0; i < StatsPopup::kStatCount; ++i) StatRow(container, i);
}

void HudPopupPrefabs::BuildSettings(Object& root) {
    auto& popup = PopupFrame::Build<SettingsPopup>(root, kSettingsPanel);
    CloseButtonOnly(popup, "Settings");
    Object& panel = *popup.m_PopupTransform.Get();
    Upright(panel, {}, kUprightSettingsPanel);
    Upright(*popup.m_HeaderText.Get()->gameObject().Parent(), {0, -50}, {kUprightSettingsPanel.x - 60, 70});
    Upright(popup.m_ConfirmButton.Get()->gameObject(), {0, 24}, {240, kUprightRowHeight});
    Object& rows = ScrollingRows(panel, popup);
    Object& music = SettingRow(rows, "Music", "Music", 0, {popup.m_MusicButtonOn, popup.m_MusicButtonOff});
    VolumeSlider(music, "MusicVolumeSlider", popup.m_MusicVolumeSlider);
    Object& sfx = SettingRow(rows, "SFX", "Sound effects", 1, {popup.m_SFXButtonOn, popup.m_SFXButtonOff});
    VolumeSlider(sfx, "SFXVolumeSlider", popup.m_SFXVolumeSlider);
    SettingRow(rows, "FpsLock", "30 FPS lock", 2, {popup.m_FpsLockButtonOn, popup.m_FpsLockButtonOff});
    SettingRow(rows, "PostFx", "Post-processing", 3, {popup.m_PostFxButtonOn, popup.m_PostFxButtonOff});
    SettingRow(rows, "Shadows", "Shadows", 4, {popup.m_ShadowsButtonOn, popup.m_ShadowsButtonOff});
    SettingRow(rows, "Notifications", "Notifications", 5,
               {popup.m_NotificationButtonOn, popup.m_NotificationButtonOff});
    NotationRow(rows, popup, 6);
    SettingRow(rows, "Payback", "Show payback time", 7, {popup.m_PaybackButtonOn, popup.m_PaybackButtonOff});
    SettingsButtons(rows, popup);
    Object& playerInfo = UB::Node(panel, "PlayerInfo", {0.5f, 0}, {0, 100}, {960, 36});
    Upright(playerInfo, {0, 152}, {640, 56});
    popup.m_playerInfoTextField = &UB::Label(playerInfo, "Text", "", 22, UiColors::kInk);
    Upright(SupportPrefabs::BuildLabel(panel), {-24, 116}, {420, 30});
}

}  // namespace Caramora
