/*
 * Runs the repeating soft-currency reward and shows the popups for money earned while away. Start
 * takes the saved delay or draws a new one and schedules the notification. When it fires, the
 * reward amount is fixed, and pressing the notification opens a popup. Confirming that popup pays
 * the reward, draws the next delay and schedules again, so the cycle waits for the player to
 * collect. The away popups are separate: the profile manager calls for them through the handler
 * set in Awake.
 */
#include "src/economy/RandomRewardsController.h"

#include "engine/platform/Random.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/data/DataManager.h"
#include "src/data/JsonLocalisation.h"
#include "src/economy/CollectRewardAction.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/GameCalculations.h"
#include "src/economy/IInGameNotifier.h"
#include "src/persistence/PlayerStorage.h"
#include "src/persistence/ProfileManager.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/MenuManager.h"
#include "src/ui/RewardedAdPopup.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;
// Scheduling and cancelling find the pending call by this name, so both must use the same one.
constexpr const char* kNotificationCall = "ShowRewardSoftCurrencyNotification";

// Fills the VALUE parameter of the translated text.
std::string WithValue(const std::string& key, const std::string& value) {
    return JsonLocalisation::FillParameters(Orlu::Utils::TranslationOrKey(key), {{"VALUE", value}});
}

// Without a menu manager the tutorial counts as finished, so the popups are not held back.
bool TutorialFinished() {
    const MenuManager* menus = GlobalController::MenuManager();
    return !menus || menus->TutorialFinished();
}

}  // namespace

void RandomRewardsController::Awake() {
    if (ProfileManager* profile = GlobalController::ProfileManager())
        profile->SetOfflineEarningsPopupHandler([](ProfileManager::OfflineEarningsPopup popup) {
            // The handler captures nothing and calls only static functions, so it does not depend
            // on this component's state. Other popup values are ignored.
            if (popup == ProfileManager::OfflineEarningsPopup::Online)
                ShowOnlineEarningPopup();
            else if (popup == ProfileManager::OfflineEarningsPopup::Offline)
                ShowOfflineEarningPopup();
        });
}

void RandomRewardsController::Start() {
    // The reward data has to be in place before a delay is drawn below, as the timer's range comes
    // from it.
    if (DataManager* data = GlobalController::DataManager())
        m_RewardCurrencyData = data->GetRandomRewardCurrencyData();
    Orlu::PlayerStorage::Get(kNextRewardTimerKey, m_NextRewardSoftCurrencyTime, 0);
    // Zero stands for no saved delay, as on a first run, and leads to a fresh draw.
    if (m_NextRewardSoftCurrencyTime == 0) m_NextRewardSoftCurrencyTime = GenerateNewSoftCurrencyTimer();
    ScheduleNotification();
    EventManager::Instance().RegisterListener(EventNames::m_SavingProfileData,
                                              EventCallback(this, &RandomRewardsController::SaveData));
}

void RandomRewardsController::OnDestroy() {
    EventManager::Instance().UnregisterListener(EventNames::m_SavingProfileData,
                                                EventCallback(this, &RandomRewardsController::SaveData));
    // An empty handler takes the place of the one set in Awake.
    if (ProfileManager* profile = GlobalController::ProfileManager())
        profile->SetOfflineEarningsPopupHandler({});
}

void RandomRewardsController::ShowOnlineEarningPopup() {
    // Time away during the tutorial earns nothing.
    if (!TutorialFinished()) return;
    CurrencyManager* wallet = GlobalController::CurrencyManager();
    // The money is paid before the popup is queued, so the popup only reports it and both of its
    // button texts say dismiss. If the payment does not run, nothing is shown.
    if (!wallet || !CollectRewardAction(wallet->GetMoneyEarnedWhileAway()).Run()) return;
    const std::string value = "<sprite index=1> " + wallet->GetCurrencyEarnedWhileAwayAsShortString();
    const std::string dismiss = Orlu::Utils::TranslationOrKey("POPUPS/BUTTON/TEXT/DISMISS");
    RewardedAdPopup::Queue(PopupArgs(Orlu::Utils::TranslationOrKey("POPUPS/OFFLINE_EARNINGS_TITLE"),
                                     WithValue("POPUPS/OFFLINE_EARNINGS_BODY", value), dismiss, dismiss));
}

void RandomRewardsController::ShowOfflineEarningPopup() {
    // This popup only tells the player that there is no connection; no money is paid here.
    if (!TutorialFinished()) return;
    GenericPopup::Queue(PopupArgs(Orlu::Utils::TranslationOrKey("POPUPS/NO_CONNECTION/TITLE"),
                                  Orlu::Utils::TranslationOrKey("POPUPS/OFFLINE_EARNINGS_NO_CONNECTION/BODY"),
                                  Orlu::Utils::TranslationOrKey("POPUPS/BUTTON/TEXT/DISMISS")));
}

int RandomRewardsController::GenerateNewSoftCurrencyTimer() const {
    // Equal ends give that value.
    return eng::Random::Range(m_RewardCurrencyData.m_minTimer, m_RewardCurrencyData.m_maxTimer);
}

void RandomRewardsController::ScheduleNotification() {
    // Dropping the pending call first keeps a single countdown running however often this is
    // called.
    CancelInvoke(kNotificationCall);
    Invoke(
        kNotificationCall, [this] { ShowRewardSoftCurrencyNotification(); }, m_NextRewardSoftCurrencyTime);
}

// The reward is one second of base income times a random multiple: a rate of 10, a sweet value of
// 2 and a multiple of 30 give 600.
void RandomRewardsController::ShowRewardSoftCurrencyNotification() {
    const int multiple = eng::Random::Range(m_RewardCurrencyData.m_minMultipleIncomePerSecond,
                                            m_RewardCurrencyData.m_maxMultipleIncomePerSecond);
    // Fixed now, not when collected.
    m_pendingReward = GameCalculations::CalculateAbsoluteBaseMoney(1.0f) * multiple;
    // With no notifier set, the amount is stored but nothing is raised.
    if (m_notifier)
        m_notifier->ShowNotification(CRDataTypes::eIngameNotificationTypes::eSoftCurrencyEarnedPopup,
                                     [this] { OpenRewardPopup(); });
}

void RandomRewardsController::OpenRewardPopup() {
    CurrencyManager* wallet = GlobalController::CurrencyManager();
    // Copied so that the popup pays the amount it displays, even if a later notification changes
    // the pending reward while it is open.
    const double reward = m_pendingReward;
    // Without a wallet the text holds only the icon tag.
    const std::string value =
        "<sprite index=1> " + (wallet ? wallet->ConvertCurrencyToStringShortID(reward) : "");
    RewardedAdPopup* popup =
        RewardedAdPopup::Queue(PopupArgs(Orlu::Utils::TranslationOrKey("POPUPS/SOFT_CURRENCY_REWARD_TITLE"),
                                         WithValue("POPUPS/SOFT_CURRENCY_REWARD_BODY", value),
                                         Orlu::Utils::TranslationOrKey("POPUPS/COLLECT")));
    // Paying and restarting the countdown both wait for the confirm press; opening the popup does
    // neither.
    popup->OnConfirmCallback = [this, reward] {
        CollectRewardAction(reward).Run();
        ReloadTimerAndInvokeNotification();
    };
}

// The new delay must be drawn before scheduling, which reads it from the member.
void RandomRewardsController::ReloadTimerAndInvokeNotification() {
    m_NextRewardSoftCurrencyTime = GenerateNewSoftCurrencyTimer();
    ScheduleNotification();
}

// The full delay is stored, not the time left, so after a restart the countdown begins again from
// that length.
void RandomRewardsController::SaveData(const Orlu::Events::EventArg&) {
    Orlu::PlayerStorage::Set(kNextRewardTimerKey, m_NextRewardSoftCurrencyTime);
}

// Cancels the waiting call so that the notification does not come a second time, then raises it at
// once. The stored delay stays as it was until the reward is collected.
void RandomRewardsController::DebugSetSoftCurrencyTimerToZero() {
    CancelInvoke(kNotificationCall);
    ShowRewardSoftCurrencyNotification();
}

}  // namespace Caramora
