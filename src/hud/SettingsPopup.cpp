#include "src/hud/SettingsPopup.h"

#include "src/hud/RecoveryCodeFlow.h"

#include <algorithm>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/data/JsonLocalisation.h"
#include "src/hud/BottomBarController.h"
#include "src/hud/StatsPopup.h"
#include "src/notifications/LocalNotificationManager.h"
#include "src/online/BaaSManager.h"
#include "src/persistence/PreferencesManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/support/FeedbackPopup.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/MenuManager.h"

namespace Caramora {
namespace {

using eng::ui::Button;
using PreferenceSetter = void (PreferencesManager::*)(float);

// The two buttons get opposite states, so one of them shows at a time. Either may be null without
// affecting the other.
void ShowSwitch(eng::Handle<Button>& on, eng::Handle<Button>& off, bool state) {
    if (Button* b = on.Get()) b->gameObject().SetActive(state);
    if (Button* b = off.Get()) b->gameObject().SetActive(!state);
}

// The preference passes the volume on to the audio at once.
void ApplyVolume(float volume, PreferenceSetter preference) {
    // Without a PreferencesManager the volume is dropped. The setter comes in as a member pointer,
    // so music and effects share this path.
    if (PreferencesManager* preferences = PreferencesManager::Current()) (preferences->*preference)(volume);
}

// Switching a volume on takes the slider's value; a slider left near zero gives the default, and the
// slider follows.
void SwitchVolume(bool on, eng::ui::Slider* slider, float defaultVolume, PreferenceSetter preference) {
    // Switching off stores 0 but leaves the slider where it was, so switching on again brings the
    // level back: a slider at 40 gives 40 / 100 = 0.4.
    if (!on) return ApplyVolume(0, preference);
    float volume = slider ? slider->Value() / SettingsPopup::kSliderScale : 0.0f;
    // A missing slider counts as 0 and so ends up at the default volume too.
    if (volume <= SettingsPopup::kVolumeOnThreshold) {
        volume = defaultVolume;
        if (slider) slider->SetValue(volume * SettingsPopup::kSliderScale, false);
    }
    ApplyVolume(volume, preference);
}

bool NotificationsAllowed() {
    const ProfileManager* profile = GlobalController::ProfileManager();
    // Without a profile the answer counts as no.
    return profile && profile->GetNotificationAllowed();
}

void StoreNotificationAnswer(bool allowed) {
    if (ProfileManager* profile = GlobalController::ProfileManager()) profile->SetNotificationAnswer(allowed);
}

template <class Replacement>
void ReplaceMenusWith() {
    // The old menus go first; a replacement shown before this call would be cleared along with
    // them.
    if (MenuManager* menus = GlobalController::MenuManager()) menus->DestroyAllMenus();
    Replacement::Show(MenuArgs());
}

}  // namespace

bool SettingsPopup::OpenConfiguredLink(const char* key) {
    const std::optional<std::string> text = eng::Runtime::Get().GetResources().LoadText(kLinksPath);
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // is not an object and so ends in the "no link" branch below, as a missing file does.
    const nlohmann::json links = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    // For anything but an object, end() stands in for "not found", so one test below covers both
    // cases.
    const auto link = links.is_object() ? links.find(key) : links.end();
    // The string check has to come before get<std::string>(), which throws on another type.
    if (link == links.end() || !link->is_string()) {
        eng::Log::Error(fmt::format("SettingsPopup: no link {} in {}", key, kLinksPath));
        return false;
    }
    return eng::Browser::OpenURL(link->get<std::string>());
}

void SettingsPopup::OpenLinkOrSaySo(const char* key) {
    if (OpenConfiguredLink(key)) return;
    const std::optional<std::string> text = eng::Runtime::Get().GetResources().LoadText(kLinksPath);
    const nlohmann::json links = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    const std::string url = links.is_object() ? links.value(key, std::string()) : std::string();
    GenericPopup::Show(
        PopupArgs(Orlu::Utils::TranslationOrKey("POPUPS/LINK_FAILED/TITLE"),
                  JsonLocalisation::FillParameters(Orlu::Utils::TranslationOrKey("POPUPS/LINK_FAILED/BODY"),
                                                   {{"URL", url}}),
                  Orlu::Utils::TranslationOrKey("POPUPS/OK")));
}

void SettingsPopup::Setup() {
    Popup::Setup();
    const PreferencesManager* preferences = PreferencesManager::Current();
    const float music = preferences ? preferences->MusicVolume() : PreferencesManager::DefaultMusicVolume;
    const float sfx = preferences ? preferences->SFXVolume() : PreferencesManager::DefaultSFXVolume;
    if (eng::ui::Slider* slider = m_MusicVolumeSlider.Get()) slider->SetValue(music * kSliderScale, false);
    if (eng::ui::Slider* slider = m_SFXVolumeSlider.Get()) slider->SetValue(sfx * kSliderScale, false);
    Connect(m_MusicVolumeSlider, [this](float value) { MusicSliderChanged(value); });
    Connect(m_SFXVolumeSlider, [this](float value) { SFXSliderChanged(value); });
    ConnectButtons();
    ShowSwitch(m_MusicButtonOn, m_MusicButtonOff, music > kVolumeOnThreshold);
    ShowSwitch(m_SFXButtonOn, m_SFXButtonOff, sfx > kVolumeOnThreshold);
    if (preferences) {
        SetFpsLock(preferences->FpsLock());
        SetPostFx(preferences->PostFx());
        SetShadows(preferences->Shadows());
        SetShowPayback(preferences->ShowPaybackTime());
    }
    SetNotifications(NotificationsAllowed());
    SetNotation(CashNotation::CurrentNotation());
    ShowPlayerInfo();
    FitRowsToScreen();
    // A name changed from here shows as soon as the backend takes it.
    if (BaaSManager* backend = GlobalController::BaaSManager())
        backend->m_OnDisplayNameChanged.Add({this, &SettingsPopup::ShowPlayerInfo});
}

void SettingsPopup::Update() {
    FitRowsToScreen();
}

// Upright on a short screen the panel, shrunk to fit, would bring its rows so close that controls
// grown to a thumb's size overlap. There it keeps its rows full size and stands as tall as the
// screen, and the rows scroll.
void SettingsPopup::FitRowsToScreen() {
    eng::Object* panelObject = m_PopupTransform.Get();
    auto* panel = panelObject ? panelObject->GetComponent<eng::ui::RectTransform>() : nullptr;
    const eng::ui::Canvas* canvas = panelObject ? eng::ui::Canvas::Of(*panelObject) : nullptr;
    if (!panel || !canvas || !panel->Turned()) return;
    const float screen = eng::ui::RectTransform::ParentRectOf(*panelObject).height;
    const float shrunk = std::min(1.0f, screen / kUprightPanelHeight);
    const float step = kUprightRowStep * shrunk * eng::ui::RectTransform::ScaleOf(*panelObject);
    const float thumb = canvas->Root().minControlPoints * eng::Screen::PixelsPerPoint();
    const float height = step < thumb ? screen : kUprightPanelHeight;
    if (panel->upright->sizeDelta.y == height) return;
    panel->upright->sizeDelta.y = height;
    if (eng::ui::ScrollRect* scroll = m_rowsScroll.Get()) scroll->SetVerticalNormalizedPosition(1);
}

void SettingsPopup::OnDestroy() {
    for (auto& [button, id] : m_buttonListeners)
        if (Button* b = button.Get()) b->onClick.RemoveListener(id);
    for (auto& [slider, id] : m_sliderListeners)
        if (eng::ui::Slider* s = slider.Get()) s->onValueChanged.RemoveListener(id);
    m_buttonListeners.clear();
    m_sliderListeners.clear();
    if (BaaSManager* backend = GlobalController::BaaSManager())
        backend->m_OnDisplayNameChanged.Remove({this, &SettingsPopup::ShowPlayerInfo});
    // The choices reach the save file now rather than at the next pause.
    if (PreferencesManager* preferences = PreferencesManager::Current()) preferences->Save();
    Popup::OnDestroy();
}

void SettingsPopup::Connect(eng::Handle<Button>& button, std::function<void()> action) {
    // The id from AddListener is the key for removing the listener later, so connect through here
    // rather than on the button directly; otherwise OnDestroy would not know of it.
    if (Button* b = button.Get())
        m_buttonListeners.emplace_back(b, b->onClick.AddListener(std::move(action)));
}

void SettingsPopup::Connect(eng::Handle<eng::ui::Slider>& slider, std::function<void(float)> action) {
    if (eng::ui::Slider* s = slider.Get())
        m_sliderListeners.emplace_back(s, s->onValueChanged.AddListener(std::move(action)));
}

void SettingsPopup::ConnectButtons() {
    Connect(m_MusicButtonOn, [this] { SetMusic(false); });
    Connect(m_MusicButtonOff, [this] { SetMusic(true); });
    Connect(m_SFXButtonOn, [this] { SetSFX(false); });
    Connect(m_SFXButtonOff, [this] { SetSFX(true); });
    Connect(m_FpsLockButtonOn, [this] { SetFpsLock(false); });
    Connect(m_FpsLockButtonOff, [this] { SetFpsLock(true); });
    Connect(m_PostFxButtonOn, [this] { SetPostFx(false); });
    Connect(m_PostFxButtonOff, [this] { SetPostFx(true); });
    Connect(m_ShadowsButtonOn, [this] { SetShadows(false); });
    Connect(m_ShadowsButtonOff, [this] { SetShadows(true); });
    Connect(m_PaybackButtonOn, [this] { SetShowPayback(false); });
    Connect(m_PaybackButtonOff, [this] { SetShowPayback(true); });
    Connect(m_NotificationButtonOn, [this] { SetNotifications(false); });
    Connect(m_NotificationButtonOff, [this] { SetNotifications(true); });
    Connect(m_StatsButton, &ReplaceMenusWith<StatsPopup>);
    Connect(m_FeedbackButton, &ReplaceMenusWith<FeedbackPopup>);
    Connect(m_DiscordButton, [] { OpenLinkOrSaySo(kDiscordLinkKey); });
    Connect(m_PrivacyPolicyButton, [] { OpenLinkOrSaySo(kPrivacyPolicyLinkKey); });
    Connect(m_TermsAndConditionsButton, [] { OpenLinkOrSaySo(kTermsLinkKey); });
    Connect(m_RecoveryCodeButton, [] { RecoveryCodeFlow::ShowCode(); });
    Connect(m_EnterRecoveryCodeButton, [] { RecoveryCodeFlow::EnterCode(); });
    Connect(m_NotationButton, [this] { SetNotation(CashNotation::Next(CashNotation::CurrentNotation())); });
    Connect(m_ChangeNameButton, [] { BottomBarController::ShowChangeNamePopup(); });
}

void SettingsPopup::ShowPlayerInfo() {
    const BaaSManager* backend = GlobalController::BaaSManager();
    eng::ui::Text* info = m_playerInfoTextField.Get();
    if (!backend || !info) return;
    // The backend's texts, drawn as they are: never read as markup.
    info->richText = false;
    info->text = fmt::format("{} ({})", backend->UserPlayfabId(), backend->PlayerDisplayName());
}

void SettingsPopup::SetMusic(bool on) {
    ShowSwitch(m_MusicButtonOn, m_MusicButtonOff, on);
    // The slider goes along because SwitchVolume takes the new volume from it, or moves it when
    // the default is used.
    SwitchVolume(on, m_MusicVolumeSlider.Get(), PreferencesManager::DefaultMusicVolume,
                 &PreferencesManager::SetMusicVolume);
}

void SettingsPopup::SetSFX(bool on) {
    ShowSwitch(m_SFXButtonOn, m_SFXButtonOff, on);
    SwitchVolume(on, m_SFXVolumeSlider.Get(), PreferencesManager::DefaultSFXVolume,
                 &PreferencesManager::SetSFXVolume);
}

void SettingsPopup::MusicSliderChanged(float value) {
    ShowSwitch(m_MusicButtonOn, m_MusicButtonOff, value >= kVolumeOnThreshold);
    // Scales the slider's value down to a volume: 55 becomes 0.55.
    ApplyVolume(value / kSliderScale, &PreferencesManager::SetMusicVolume);
}

void SettingsPopup::SFXSliderChanged(float value) {
    ShowSwitch(m_SFXButtonOn, m_SFXButtonOff, value >= kVolumeOnThreshold);
    // Same scaling as for the music, sent to the effects volume.
    ApplyVolume(value / kSliderScale, &PreferencesManager::SetSFXVolume);
}

void SettingsPopup::SetFpsLock(bool on) {
    // The buttons swap even without a PreferencesManager; the choice is then not stored.
    ShowSwitch(m_FpsLockButtonOn, m_FpsLockButtonOff, on);
    if (PreferencesManager* preferences = PreferencesManager::Current()) preferences->SetFpsLock(on);
}

void SettingsPopup::SetShowPayback(bool on) {
    ShowSwitch(m_PaybackButtonOn, m_PaybackButtonOff, on);
    if (PreferencesManager* preferences = PreferencesManager::Current()) preferences->SetShowPaybackTime(on);
}

void SettingsPopup::SetPostFx(bool on) {
    ShowSwitch(m_PostFxButtonOn, m_PostFxButtonOff, on);
    if (PreferencesManager* preferences = PreferencesManager::Current()) preferences->SetPostFx(on);
}

void SettingsPopup::SetShadows(bool on) {
    ShowSwitch(m_ShadowsButtonOn, m_ShadowsButtonOff, on);
    if (PreferencesManager* preferences = PreferencesManager::Current()) preferences->SetShadows(on);
}

void SettingsPopup::SetNotation(Notation notation) {
    CashNotation::SetNotation(notation);
    eng::Runtime::Get().Preferences().SetString(CashNotation::kPreferenceKey, CashNotation::NameOf(notation));
    if (eng::ui::Text* label = m_NotationText.Get())
        label->text =
            Orlu::Utils::TranslationOrKey(std::string("SETTINGS/NOTATION/") + CashNotation::NameOf(notation));
}

void SettingsPopup::SetNotifications(bool on) {
    // Switching reminders on is the player's question to answer (and the system's after it).
    LocalNotificationManager* reminders = LocalNotificationManager::PushNotificationManager();
    if (on && !NotificationsAllowed() && reminders) {
        reminders->ShowPermission([self = eng::Handle<SettingsPopup>(this)](bool allowed) {
            if (SettingsPopup* popup = self.Get())
                ShowSwitch(popup->m_NotificationButtonOn, popup->m_NotificationButtonOff, allowed);
        });
        return;
    }
    ShowSwitch(m_NotificationButtonOn, m_NotificationButtonOff, on);
    StoreNotificationAnswer(on);
}

}  // namespace Caramora
