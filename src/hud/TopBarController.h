#pragma once
// The heads-up top bar: the wallet's money and premium texts, the contract level and the contract
// button with the current sweet's icon and a marker while the next contract is affordable, the tap
// reserve with its refill timer, the settings and stats buttons, and the swap of the settings button
// for the exit button while a full-screen menu is on top.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/IEventManager.h"
#include "src/hud/CountUp.h"
#include "src/hud/FloatingNumbers.h"

namespace Caramora {

class TopBarController : public eng::Component {
public:
    enum class UIState : std::int32_t { eGameScreen = 0, eFullScreenMenus = 1 };

    static constexpr eng::Color kLowReserveColour{1, 0, 0, 1};

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The reserve bar's front colour for a fill: red below 10 %, blending to `stored` by 30 %.
    static eng::Color SugarBarColour(float fill, eng::Color stored);
    // The outline pulses red while the reserve is nearly empty.
    static eng::Color SugarOutlineColour(float fill, float gameTime);
    // Whether a next contract exists and can be taken now.
    static bool NextContractAffordable();

    void UpdateSweetIcon(const Orlu::Events::EventArg& arg);
    // The tap-reserve hint, shown by the in-game notifications.
    void SetStatusHelperSugarStorage(bool shown);
    // Hides the contract, settings and exit buttons for good (the update gate).
    void DisableTopBarBottoms();

    void ContractButtonPressed();
    // What the sugar storage is and when it is full again.
    void SugarStoragePressed();
    void SettingsButtonPressed();
    void StatsButtonPressed();
    void ExitButtonPressed();
    UIState State() const { return m_State; }

    eng::Handle<eng::ui::Button> m_ContractButton;
    // The current sweet opens the contract popup too (its path of sweets); the tap reserve explains
    // itself.
    eng::Handle<eng::ui::Button> m_SweetButton;
    eng::Handle<eng::ui::Button> m_SugarStorageButton;
    eng::Handle<eng::Object> m_SettingsButtonContainer;
    eng::Handle<eng::ui::Button> m_SettingsButton;
    eng::Handle<eng::ui::Button> m_StatsButton;
    eng::Handle<eng::Object> m_ExitButtonContainer;
    eng::Handle<eng::ui::Button> m_ExitButton;
    eng::Handle<eng::Object> m_SugarStorageContainer;
    eng::Handle<eng::ui::Text> m_UISoftCurrencyTotal;
    eng::Handle<eng::ui::Text> m_UIHardCurrencyTotal;
    eng::Handle<eng::ui::Text> m_UIContractLevel;
    eng::Handle<eng::ui::Text> m_UISugarTimer;
    eng::Handle<eng::ui::Image> m_sugarVisBar;
    eng::Handle<eng::ui::Image> m_sugarVisFrontImage;
    eng::Handle<eng::ui::Image> m_sugarVisOutlineImage;
    eng::Handle<eng::ui::Image> m_SweetIcon;
    eng::Handle<eng::Object> m_contractRadial;
    eng::Handle<eng::Object> m_helperFirstLevel;
    eng::Handle<eng::Object> m_helperSugarStorage;
    std::shared_ptr<eng::Material> m_uiHueShiftMaterial;
    // Big gains float down from the money counter.
    eng::Handle<FloatingNumbers> m_floatingNumbers;
    static constexpr eng::Color kGainColour{1, 0.9f, 0.3f, 1};

private:
    void UpdateState();
    void ApplyState();
    void UpdateTexts();
    void UpdateSugarStorage();
    void UpdateContractMarkers();

    eng::Color m_sugarVisBarColour;
    CountUp m_moneyShown;
    UIState m_State = UIState::eGameScreen;
    bool m_buttonsDisabled = false;
    int m_contractListener = 0;
    int m_sweetListener = 0;
    int m_sugarListener = 0;
    int m_settingsListener = 0;
    int m_statsListener = 0;
    int m_exitListener = 0;
};

}  // namespace Caramora
