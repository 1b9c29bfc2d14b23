/*
 * Polls the game's managers every frame and copies their values into the top bar, so nothing has
 * to notify it of a change. Update first settles which buttons show, from whether a full-screen
 * menu is on top of the stack, then refreshes the texts and the reserve bar. Start connects the
 * two buttons and OnDestroy disconnects them. Absent managers and widgets are skipped.
 */
#include "src/ui/TopBarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "src/audio/AudioManager.h"
#include "src/contracts/ContractPopup.h"
#include "src/core/GlobalController.h"
#include "src/core/TimeUtils.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/NumberFormat.h"
#include "src/interaction/TapController.h"
#include "src/persistence/ProfileManager.h"
#include "src/ui/MenuManager.h"

namespace Caramora {
namespace {

void SetActive(eng::Handle<eng::Object>& object, bool active) {
    if (eng::Object* o = object.Get()) o->SetActive(active);
}

}  // namespace

// The blend runs over fills from 0.1 to 0.3. A fill of 0.2 gives t = 0.1 / 0.2 = 0.5, halfway
// between red and `stored`; the clamp holds t at 0 or 1 outside that range.
eng::Color TopBarController::SugarBarColour(float fill, eng::Color stored) {
    const float t = std::clamp(fill - 0.1f, 0.0f, 0.2f) / 0.2f;
    const eng::Color& red = kLowReserveColour;
    return {eng::Mathf::Lerp(red.r, stored.r, t), eng::Mathf::Lerp(red.g, stored.g, t),
            eng::Mathf::Lerp(red.b, stored.b, t), eng::Mathf::Lerp(red.a, stored.a, t)};
}

eng::Color TopBarController::SugarOutlineColour(float fill, float gameTime) {
    eng::Color outline = kLowReserveColour;
    outline.a = fill < 0.1f ? std::sin(5 * gameTime) : 0.0f;
    return outline;
}

void TopBarController::Start() {
    // References are wired after the component is added, so the colour is read here, not in Awake.
    if (const eng::ui::Image* front = m_sugarVisFrontImage.Get()) m_sugarVisBarColour = front->color;
    // The listener ids are kept because OnDestroy needs them to remove these callbacks, which
    // capture `this`.
    if (auto* contract = m_ContractButton.Get())
        m_contractListener = contract->onClick.AddListener([this] { ContractButtonPressed(); });
    if (auto* exit = m_ExitButton.Get())
        m_exitListener = exit->onClick.AddListener([this] { ExitButtonPressed(); });
    // m_State already starts as eGameScreen, so UpdateState does not call ApplyState until a
    // full-screen menu comes to the top. The exit button therefore has to be hidden here.
    SetActive(m_ExitButtonContainer, false);
}

void TopBarController::OnDestroy() {
    if (auto* contract = m_ContractButton.Get()) contract->onClick.RemoveListener(m_contractListener);
    if (auto* exit = m_ExitButton.Get()) exit->onClick.RemoveListener(m_exitListener);
}

void TopBarController::Update() {
    UpdateState();
    UpdateTexts();
    UpdateSugarStorage();
}

void TopBarController::UpdateState() {
    const MenuManager* menus = GlobalController::MenuManager();
    const UIState state =
        menus && menus->IsFullScreenMenuTop() ? UIState::eFullScreenMenus : UIState::eGameScreen;
    // The containers are switched only when the state changes, not every frame.
    if (state == m_State) return;
    m_State = state;
    ApplyState();
}

void TopBarController::ApplyState() {
    const bool fullScreen = m_State == UIState::eFullScreenMenus;
    SetActive(m_SettingsButtonContainer, !fullScreen);
    SetActive(m_ExitButtonContainer, fullScreen);
    const MenuManager* menus = GlobalController::MenuManager();
    // A popup over a full-screen menu puts the state back to eGameScreen, which brings back the
    // settings button. This check keeps the reserve display hidden while that menu is still in the
    // stack.
    const bool menuUnderneath = menus && menus->IsFullScreenMenuInStack();
    SetActive(m_SugarStorageContainer, !fullScreen && !menuUnderneath);
}

void TopBarController::UpdateTexts() {
    if (const CurrencyManager* wallet = GlobalController::CurrencyManager()) {
        if (auto* money = m_UISoftCurrencyTotal.Get())
            money->text = "<sprite=1> " +
                          wallet->ConvertCurrencyToStringShortID(wallet->GetCurrentStandardCurrencyAmount());
        if (auto* premium = m_UIHardCurrencyTotal.Get())
            premium->text = "<sprite=0> " +
                            NumberFormat::Format(
                                static_cast<std::int64_t>(wallet->GetCurrentPremiumCurrencyAmount()), "G");
    }
    const ProfileManager* profile = GlobalController::ProfileManager();
    if (auto* level = m_UIContractLevel.Get(); level && profile)
        level->text = std::to_string(profile->GetContractLevel());
}

void TopBarController::UpdateSugarStorage() {
    // The tap ratio counts what is used up and the bar shows what is left: a ratio of 0.25 gives a
    // fill of 0.75.
    const float fill = 1.0f - TapController::GetTapRatio();
    if (auto* bar = m_sugarVisBar.Get()) bar->fillAmount = fill;
    if (auto* front = m_sugarVisFrontImage.Get()) front->color = SugarBarColour(fill, m_sugarVisBarColour);
    if (auto* outline = m_sugarVisOutlineImage.Get())
        outline->color = SugarOutlineColour(fill, eng::Time::time());
    if (auto* timer = m_UISugarTimer.Get()) {
        // At zero or less the reserve is full, and the timer text is emptied.
        const float untilFull = TapController::GetTimeUntilFull();
        timer->text = untilFull > 0 ? Orlu::TimeUtils::SecondsToTimeStringMinSeconds(untilFull) : "";
    }
}

// The open menus are cleared before the popup is shown; in the other order the clearing would take
// the new popup with it.
void TopBarController::ContractButtonPressed() {
    if (MenuManager* menus = GlobalController::MenuManager()) menus->DestroyAllMenus();
    ContractPopup::Show(MenuArgs());
}

// Only asks for the full-screen menu to be removed. The buttons swap back when UpdateState next
// finds no such menu on top.
void TopBarController::ExitButtonPressed() {
    if (MenuManager* menus = GlobalController::MenuManager()) menus->RemoveFullScreenMenuFromStack();
    if (AudioManager* audio = GlobalController::AudioManager()) audio->PlaySFXUI(SoundClips::UiMenuClose);
}

}  // namespace Caramora
