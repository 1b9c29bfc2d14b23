#include "src/scenes/HudPopupPrefabs.h"

#include <iterator>
#include <string>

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
constexpr eng::Color kOff{0.55f, 0.55f, 0.6f, 1};
constexpr eng::Color kTrack{0, 0, 0, 0.2f};

// Opened without popup arguments, these popups keep the frame's texts: a header, no body and one
// button that closes them.
template <class P>
void CloseButtonOnly(P& popup, const std::string& header) {
    popup.m_HeaderText.Get()->text = header;
    popup.m_BodyText.Get()->gameObject().SetActive(false);
    popup.m_CancelButton.Get()->gameObject().SetActive(false);
    popup.m_ConfirmButton.Get()->gameObject().template GetComponent<eng::ui::RectTransform>()->Place(
        {0.5f, 0}, {0, 24}, {240, 64});
    popup.m_ConfirmButtonText.Get()->text = Orlu::Utils::GetTranslation("POPUPS/OK").value_or("OK");
}

eng::ui::Text& LeftLabel(Object& parent, const char* name, Vec2 position, Vec2 size,
                         const std::string& text) {
    auto& label =
        UB::Label(UB::Node(parent, name, {0, 0.5f}, position, size), "Text", text, 24, UiColors::kInk);
    label.horizontalAlign = eng::ui::HorizontalAlign::Left;
    return label;
}

void StatRow(Object& container, int index) {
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

struct SwitchPair {
    eng::Handle<eng::ui::Button>& on;
    eng::Handle<eng::ui::Button>& off;
};

// A settings row: its label, the on/off pair ("<name>On", "<name>Off") in one place, and for a
// volume its slider.
Object& SettingRow(Object& panel, const std::string& name, const std::string& label, int index,
                   SwitchPair pair) {
    Object& row = UB::Node(panel, name + "Row", {0.5f, 1},
                           {-260, kContentTop - kSettingsRowStep * static_cast<float>(index)}, {480, 58});
    LeftLabel(row, "Label", {10, 0}, {170, 50}, label);
    pair.on = &UB::MakeButton(row, name + "On", {0, 0.5f}, {190, 0}, {110, 50}, UiColors::kConfirm, "ON");
    pair.off = &UB::MakeButton(row, name + "Off", {0, 0.5f}, {190, 0}, {110, 50}, kOff, "OFF");
    return row;
}

// The notation row: its label and one button that names the notation in use.
void NotationRow(Object& panel, SettingsPopup& popup, int index) {
    Object& row = UB::Node(panel, "NotationRow", {0.5f, 1},
                           {-260, kContentTop - kSettingsRowStep * static_cast<float>(index)}, {480, 58});
    LeftLabel(row, "Label", {10, 0}, {170, 50}, "Numbers");
    auto& button =
        UB::MakeButton(row, "NotationButton", {0, 0.5f}, {245, 0}, {220, 50}, UiColors::kConfirm, "");
    popup.m_NotationButton = &button;
    popup.m_NotationText = button.gameObject().GetComponentInChildren<eng::ui::Text>();
}

void VolumeSlider(Object& row, const std::string& name, eng::Handle<eng::ui::Slider>& field) {
    Object& track = UB::Node(row, name, {0, 0.5f}, {315, 0}, {150, 22});
    UB::Panel(track, kTrack, "rounded");
    auto& slider = track.AddComponent<eng::ui::Slider>();
    slider.minValue = 0;
    slider.maxValue = SettingsPopup::kSliderScale;
    // A plain bar: the rounded sprite is drawn sliced, which ignores the fill amount.
    slider.fill = &UB::Panel(UB::Fill(track, "Fill"), UiColors::kBar);
    field = &slider;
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
    for (const auto& b : buttons)
        b.field =
            &UB::MakeButton(panel, b.name, {0.5f, 1}, {270, kContentTop - step * static_cast<float>(index++)},
                            {380, 50}, UiColors::kConfirm, b.text);
}

}  // namespace

void HudPopupPrefabs::BuildStats(Object& root) {
    auto& popup = PopupFrame::Build<StatsPopup>(root, kStatsPanel);
    CloseButtonOnly(popup, StatsPopup::kHeader);
    Object& container = UB::Node(*popup.m_PopupTransform.Get(), "Stats", {0.5f, 1}, {0, kContentTop},
                                 {640, StatsPopup::kStatCount * kStatRowHeight});
    popup.m_statsContainer = &container;
    for (int i = 0; i < StatsPopup::kStatCount; ++i) StatRow(container, i);
}

void HudPopupPrefabs::BuildSettings(Object& root) {
    auto& popup = PopupFrame::Build<SettingsPopup>(root, kSettingsPanel);
    CloseButtonOnly(popup, "Settings");
    Object& panel = *popup.m_PopupTransform.Get();
    Object& music = SettingRow(panel, "Music", "Music", 0, {popup.m_MusicButtonOn, popup.m_MusicButtonOff});
    VolumeSlider(music, "MusicVolumeSlider", popup.m_MusicVolumeSlider);
    Object& sfx = SettingRow(panel, "SFX", "Sound effects", 1, {popup.m_SFXButtonOn, popup.m_SFXButtonOff});
    VolumeSlider(sfx, "SFXVolumeSlider", popup.m_SFXVolumeSlider);
    SettingRow(panel, "FpsLock", "30 FPS lock", 2, {popup.m_FpsLockButtonOn, popup.m_FpsLockButtonOff});
    SettingRow(panel, "PostFx", "Post-processing", 3, {popup.m_PostFxButtonOn, popup.m_PostFxButtonOff});
    SettingRow(panel, "Shadows", "Shadows", 4, {popup.m_ShadowsButtonOn, popup.m_ShadowsButtonOff});
    SettingRow(panel, "Notifications", "Notifications", 5,
               {popup.m_NotificationButtonOn, popup.m_NotificationButtonOff});
    NotationRow(panel, popup, 6);
    SettingRow(panel, "Payback", "Show payback time", 7, {popup.m_PaybackButtonOn, popup.m_PaybackButtonOff});
    SettingsButtons(panel, popup);
    popup.m_playerInfoTextField = &UB::Label(UB::Node(panel, "PlayerInfo", {0.5f, 0}, {0, 100}, {960, 36}),
                                             "Text", "", 22, UiColors::kInk);
    SupportPrefabs::BuildLabel(panel);
}

}  // namespace Caramora
