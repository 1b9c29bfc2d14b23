#pragma once
// The settings: music and effect volumes (a switch and a slider each), the frame-rate lock,
// post-processing, shadows and notifications, the player's name change, the stats and feedback
// popups, the notation money is written in, and the links to the community chat and the legal
// documents (read from the links file); a link that does not open says so, with its address.
// Each switch is a pair of buttons of which only one shows: the visible "on" button switches the
// setting off, the visible "off" button switches it on.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/economy/CashNotation.h"
#include "src/ui/Popup.h"

namespace Caramora {

class SettingsPopup : public Popup<SettingsPopup> {
public:
    // A volume at or below this counts as switched off.
    static constexpr float kVolumeOnThreshold = 0.01f;
    // Sliders run from 0 to 100; volumes from 0 to 1.
    static constexpr float kSliderScale = 100.0f;
    static constexpr const char* kLinksPath = "Config/Links";
    static constexpr const char* kDiscordLinkKey = "DISCORD_INVITE";
    static constexpr const char* kPrivacyPolicyLinkKey = "PRIVACY_POLICY";
    static constexpr const char* kTermsLinkKey = "TERMS_OF_SERVICE";

    // Opens the link stored under `key` in the links file in the browser; false (logged) when it
    // is missing or not a web address.
    static bool OpenConfiguredLink(const char* key);
    // The same, telling the player in a popup when the link could not be opened.
    static void OpenLinkOrSaySo(const char* key);

    // Upright: the panel's height and the step from one row of controls to the next, canvas units.
    static constexpr float kUprightPanelHeight = 1454;
    static constexpr float kUprightRowStep = 92;

    void Setup() override;
    void Update() override;
    void OnDestroy() override;

    void SetMusic(bool on);
    void SetSFX(bool on);
    void MusicSliderChanged(float value);
    void SFXSliderChanged(float value);
    void SetFpsLock(bool on);
    void SetPostFx(bool on);
    void SetShadows(bool on);
    void SetShowPayback(bool on);
    void SetNotifications(bool on);
    void SetNotation(Notation notation);

    eng::Handle<eng::ui::Button> m_MusicButtonOn, m_MusicButtonOff;
    eng::Handle<eng::ui::Button> m_SFXButtonOn, m_SFXButtonOff;
    eng::Handle<eng::ui::Button> m_FpsLockButtonOn, m_FpsLockButtonOff;
    eng::Handle<eng::ui::Button> m_PostFxButtonOn, m_PostFxButtonOff;
    eng::Handle<eng::ui::Button> m_ShadowsButtonOn, m_ShadowsButtonOff;
    eng::Handle<eng::ui::Button> m_PaybackButtonOn, m_PaybackButtonOff;
    eng::Handle<eng::ui::Button> m_NotificationButtonOn, m_NotificationButtonOff;
    eng::Handle<eng::ui::Slider> m_MusicVolumeSlider;
    eng::Handle<eng::ui::Slider> m_SFXVolumeSlider;
    eng::Handle<eng::ui::Button> m_StatsButton;
    eng::Handle<eng::ui::Button> m_FeedbackButton;
    eng::Handle<eng::ui::Button> m_DiscordButton;
    eng::Handle<eng::ui::Button> m_ChangeNameButton;
    eng::Handle<eng::ui::Button> m_PrivacyPolicyButton;
    eng::Handle<eng::ui::Button> m_TermsAndConditionsButton;
    eng::Handle<eng::ui::Button> m_RecoveryCodeButton;
    eng::Handle<eng::ui::Button> m_EnterRecoveryCodeButton;
    eng::Handle<eng::ui::Text> m_playerInfoTextField;
    // Shows the notation in use; a press moves on to the next.
    eng::Handle<eng::ui::Button> m_NotationButton;
    eng::Handle<eng::ui::Text> m_NotationText;
    // The rows between the header and the player's details.
    eng::Handle<eng::ui::ScrollRect> m_rowsScroll;

private:
    void Connect(eng::Handle<eng::ui::Button>& button, std::function<void()> action);
    void Connect(eng::Handle<eng::ui::Slider>& slider, std::function<void(float)> action);
    void ConnectButtons();
    void ShowPlayerInfo();
    void FitRowsToScreen();

    std::vector<std::pair<eng::Handle<eng::ui::Button>, int>> m_buttonListeners;
    std::vector<std::pair<eng::Handle<eng::ui::Slider>, int>> m_sliderListeners;
};

}  // namespace Caramora
