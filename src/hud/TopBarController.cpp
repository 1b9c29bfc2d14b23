#include "src/hud/TopBarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "src/audio/AudioManager.h"
#include "src/contracts/ContractPopup.h"
#include "src/contracts/SweetPicture.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/TimeUtils.h"
#include "src/core/Utils.h"
#include "src/data/DataManager.h"
#include "src/data/JsonLocalisation.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/NumberFormat.h"
#include "src/hud/CloudSaveOffer.h"
#include "src/hud/SaveNotices.h"
#include "src/hud/SettingsPopup.h"
#include "src/hud/StatsPopup.h"
#include "src/interaction/TapController.h"
#include "src/persistence/CloudSaveManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/MenuManager.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;

void SetActive(eng::Handle<eng::Object>& object, bool active) {
    if (eng::Object* o = object.Get()) o->SetActive(active);
}

int Listen(eng::Handle<eng::ui::Button>& button, std::function<void()> action) {
    eng::ui::Button* b = button.Get();
    // 0 stands for "no button"; OnDestroy passes the id back to Unlisten.
    return b ? b->onClick.AddListener(std::move(action)) : 0;
}

void Unlisten(eng::Handle<eng::ui::Button>& button, int listener) {
    if (eng::ui::Button* b = button.Get()) b->onClick.RemoveListener(listener);
}

void ReplaceMenus() {
    if (MenuManager* menus = GlobalController::MenuManager()) menus->DestroyAllMenus();
}

}  // namespace

eng::Color TopBarController::SugarBarColour(float fill, eng::Color stored) {
    // Maps fills from 0.1 to 0.3 onto 0 to 1. A fill of 0.05 gives 0 (red), 0.2 gives 0.5
    // (halfway), and 0.3 or more gives 1 (the stored colour).
    const float t = std::clamp(fill - 0.1f, 0.0f, 0.2f) / 0.2f;
    const eng::Color& red = kLowReserveColour;
    return {eng::Mathf::Lerp(red.r, stored.r, t), eng::Mathf::Lerp(red.g, stored.g, t),
            eng::Mathf::Lerp(red.b, stored.b, t), eng::Mathf::Lerp(red.a, stored.a, t)};
}

eng::Color TopBarController::SugarOutlineColour(float fill, float gameTime) {
    eng::Color outline = kLowReserveColour;
    // The sine takes about 1.26 seconds of game time per swing (2 pi / 5). From a fill of 0.1
    // upwards alpha is 0 and the outline is invisible.
    outline.a = fill < 0.1f ? std::sin(5 * gameTime) : 0.0f;
    return outline;
}

bool TopBarController::NextContractAffordable() {
    const ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    if (!profile || !data) return false;
    // A null result means there is no contract after the current one, which counts as not
    // affordable.
    const Contract* next = data->GetCopyContractByIndex(profile->GetContractIndex() + 1);
    return next && next->MeetsPurchaseRequirements();
}

void TopBarController::Start() {
    // References are wired after the component is added, so the colour is read here, not in Awake.
    if (const eng::ui::Image* front = m_sugarVisFrontImage.Get()) m_sugarVisBarColour = front->color;
    EventManager::Instance().RegisterListener(EventNames::m_ContractUpgraded,
                                              EventCallback(this, &TopBarController::UpdateSweetIcon));
    m_contractListener = Listen(m_ContractButton, [this] { ContractButtonPressed(); });
    m_sweetListener = Listen(m_SweetButton, [this] { ContractButtonPressed(); });
    m_sugarListener = Listen(m_SugarStorageButton, [this] { SugarStoragePressed(); });
    m_settingsListener = Listen(m_SettingsButton, [this] { SettingsButtonPressed(); });
    m_statsListener = Listen(m_StatsButton, [this] { StatsButtonPressed(); });
    m_exitListener = Listen(m_ExitButton, [this] { ExitButtonPressed(); });
    SetActive(m_ExitButtonContainer, false);
    UpdateSweetIcon({});
    if (ProfileManager* profile = GlobalController::ProfileManager()) SaveNotices::Install(*profile);
    if (auto* backups = GlobalController::Get<CloudSaveManager>()) CloudSaveOffer::Install(*backups);
}

void TopBarController::OnDestroy() {
    EventManager::Instance().UnregisterListener(EventNames::m_ContractUpgraded,
                                                EventCallback(this, &TopBarController::UpdateSweetIcon));
    Unlisten(m_ContractButton, m_contractListener);
    Unlisten(m_SweetButton, m_sweetListener);
    Unlisten(m_SugarStorageButton, m_sugarListener);
    Unlisten(m_SettingsButton, m_settingsListener);
    Unlisten(m_StatsButton, m_statsListener);
    Unlisten(m_ExitButton, m_exitListener);
    if (ProfileManager* profile = GlobalController::ProfileManager()) SaveNotices::Uninstall(*profile);
    if (auto* backups = GlobalController::Get<CloudSaveManager>()) CloudSaveOffer::Uninstall(*backups);
}

void TopBarController::Update() {
    UpdateState();
    UpdateTexts();
    UpdateSugarStorage();
    UpdateContractMarkers();
}

void TopBarController::UpdateSweetIcon(const Orlu::Events::EventArg&) {
    eng::ui::Image* icon = m_SweetIcon.Get();
    const ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    // With a part missing the icon stays as it is.
    if (!icon || !profile || !data) return;
    if (const SweetData* sweet = data->GetSweetFromUID(profile->CurrentSweetUID()))
        SweetPicture::Show(*icon, *sweet, m_uiHueShiftMaterial.get());
}

void TopBarController::SetStatusHelperSugarStorage(bool shown) {
    SetActive(m_helperSugarStorage, shown);
}

void TopBarController::DisableTopBarBottoms() {
    // The flag must be set before ApplyState, which reads it and keeps the settings and exit
    // containers hidden through later state changes. The contract button is not covered by
    // ApplyState, so the loop hides it directly.
    m_buttonsDisabled = true;
    for (eng::ui::Button* button : {m_ContractButton.Get(), m_SettingsButton.Get(), m_ExitButton.Get()})
        if (button) button->gameObject().SetActive(false);
    ApplyState();
}

void TopBarController::UpdateState() {
    const MenuManager* menus = GlobalController::MenuManager();
    // Without a MenuManager the bar behaves as on the game screen.
    const UIState state =
        menus && menus->IsFullScreenMenuTop() ? UIState::eFullScreenMenus : UIState::eGameScreen;
    // Update comes through here every frame; leaving early limits the switching of containers to
    // real changes.
    if (state == m_State) return;
    m_State = state;
    ApplyState();
}

void TopBarController::ApplyState() {
    const bool fullScreen = m_State == UIState::eFullScreenMenus;
    SetActive(m_SettingsButtonContainer, !fullScreen && !m_buttonsDisabled);
    SetActive(m_ExitButtonContainer, fullScreen && !m_buttonsDisabled);
    const MenuManager* menus = GlobalController::MenuManager();
    // A full-screen menu may lie beneath another menu. The state is then eGameScreen and the
    // settings button shows, but the sugar storage stays hidden.
    const bool menuUnderneath = menus && menus->IsFullScreenMenuInStack();
    SetActive(m_SugarStorageContainer, !fullScreen && !menuUnderneath);
}

void TopBarController::UpdateTexts() {
    if (const CurrencyManager* wallet = GlobalController::CurrencyManager()) {
        if (auto* money = m_UISoftCurrencyTotal.Get()) {
            const double gain = m_moneyShown.Follow(wallet->GetCurrentStandardCurrencyAmount(),
                                                    TapController::GetCurrentCashRatePerSecond(),
                                                    eng::Runtime::Get().DeltaTime());
            money->text = "<sprite=1> " + wallet->ConvertCurrencyToStringShortID(m_moneyShown.Shown());
            if (FloatingNumbers* numbers = m_floatingNumbers.Get(); numbers && gain > 0)
                numbers->Pop("+" + wallet->ConvertCurrencyToStringShortID(gain), money->gameObject(),
                             kGainColour, -FloatingNumbers::kRise);
        }
        if (auto* premium = m_UIHardCurrencyTotal.Get())
            premium->text = "<sprite=0> " +
                            NumberFormat::Format(
                                static_cast<std::int64_t>(wallet->GetCurrentPremiumCurrencyAmount()), "G");
    }
    const ProfileManager* profile = GlobalController::ProfileManager();
    if (auto* level = m_UIContractLevel.Get(); level && profile)
        level->text =
            JsonLocalisation::FillParameters(Orlu::Utils::TranslationOrKey("HUD/CONTRACT_BUTTON"),
                                             {{"LEVEL", std::to_string(profile->GetContractLevel())}});
}

void TopBarController::UpdateSugarStorage() {
    // The tap ratio counts the other way round: a ratio of 0.25 leaves the bar 0.75 full.
    const float fill = 1.0f - TapController::GetTapRatio();
    if (auto* bar = m_sugarVisBar.Get()) bar->fillAmount = fill;
    if (auto* front = m_sugarVisFrontImage.Get()) front->color = SugarBarColour(fill, m_sugarVisBarColour);
    if (auto* outline = m_sugarVisOutlineImage.Get())
        outline->color = SugarOutlineColour(fill, eng::Time::time());
    if (auto* timer = m_UISugarTimer.Get()) {
        const float untilFull = TapController::GetTimeUntilFull();
        // At zero or below the reserve has nothing left to refill, so the timer is blanked.
        timer->text = untilFull > 0 ? Orlu::TimeUtils::SecondsToTimeStringMinSeconds(untilFull) : "";
    }
}

void TopBarController::UpdateContractMarkers() {
    const bool affordable = NextContractAffordable();
    SetActive(m_contractRadial, affordable);
    const ProfileManager* profile = GlobalController::ProfileManager();
    const MenuManager* menus = GlobalController::MenuManager();
    const bool contractPopupOpen = menus && menus->IsMenuInStack<ContractPopup>();
    // The first-contract hint needs contract index 0, an affordable next contract and no
    // ContractPopup in the stack. The radial marker above depends on affordability alone.
    SetActive(m_helperFirstLevel,
              profile && profile->GetContractIndex() == 0 && affordable && !contractPopupOpen);
}

void TopBarController::ContractButtonPressed() {
    // Hides the hint at once; the next Update works it out again and finds the popup in the stack.
    SetActive(m_helperFirstLevel, false);
    // The old menus go before the new popup is shown, or it would be cleared with them. The
    // settings and stats buttons keep the same order.
    ReplaceMenus();
    ContractPopup::Show(MenuArgs());
}

void TopBarController::SugarStoragePressed() {
    const float untilFull = TapController::GetTimeUntilFull();
    const std::string body = untilFull > 0 ? "POPUPS/SUGAR_STORAGE/REFILLING" : "POPUPS/SUGAR_STORAGE/FULL";
    ReplaceMenus();
    GenericPopup::Show(PopupArgs(Orlu::Utils::TranslationOrKey("POPUPS/SUGAR_STORAGE/TITLE"),
                                 JsonLocalisation::FillParameters(
                                     Orlu::Utils::TranslationOrKey(body),
                                     {{"VALUE", Orlu::TimeUtils::SecondsToTimeStringMinSeconds(untilFull)}}),
                                 Orlu::Utils::TranslationOrKey("POPUPS/OK")));
}

void TopBarController::SettingsButtonPressed() {
    ReplaceMenus();
    SettingsPopup::Show(MenuArgs());
}

void TopBarController::StatsButtonPressed() {
    ReplaceMenus();
    StatsPopup::Show(MenuArgs());
}

void TopBarController::ExitButtonPressed() {
    // The button swap is not done here: UpdateState sees the changed menu stack on a later Update
    // and brings the settings button back.
    if (MenuManager* menus = GlobalController::MenuManager()) menus->RemoveFullScreenMenuFromStack();
    if (AudioManager* audio = GlobalController::AudioManager()) audio->PlaySFXUI(SoundClips::UiMenuClose);
}

}  // namespace Caramora
