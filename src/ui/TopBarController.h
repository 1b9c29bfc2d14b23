#pragma once
// The heads-up top bar: the wallet's money and premium texts, the contract level and the contract
// button, the tap reserve with its refill timer, and the swap between the settings and exit buttons
// while a full-screen menu is on top.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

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

    void ContractButtonPressed();
    void ExitButtonPressed();
    UIState State() const { return m_State; }

    eng::Handle<eng::ui::Button> m_ContractButton;
    eng::Handle<eng::Object> m_SettingsButtonContainer;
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

private:
    void UpdateState();
    void ApplyState();
    void UpdateTexts();
    void UpdateSugarStorage();

    eng::Color m_sugarVisBarColour;
    UIState m_State = UIState::eGameScreen;
    int m_contractListener = 0;
    int m_exitListener = 0;
};

}  // namespace Caramora
