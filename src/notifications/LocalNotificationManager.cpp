#include "src/notifications/LocalNotificationManager.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/core/EventNames.h"
#include "src/core/StateReport.h"
#include "src/notifications/SendAfterTime.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
constexpr const char* kStateReportName = "LocalNotificationManager";
constexpr const char* kAskCall = "ShowPermission";

const char* Bool(bool value) {
    return value ? "True" : "False";
}

}  // namespace

LocalNotificationManager::LocalNotificationManager(LocalNotificationServices services)
    : m_services(std::move(services)) {}

LocalNotificationManager* LocalNotificationManager::PushNotificationManager() {
    return s_instance.Get().Get();
}

void LocalNotificationManager::Awake() {
    s_instance = eng::Handle<LocalNotificationManager>(this);
    if (auto* events = m_services.events) {
        events->RegisterListener(EventNames::m_PreloaderFinished,
                                 EventCallback(this, &LocalNotificationManager::PreloaderFinished));
        events->RegisterListener(EventNames::m_ContractUpgraded,
                                 EventCallback(this, &LocalNotificationManager::ContractUpgraded));
    }
    if (m_services.setLeavingHandler)
        m_services.setLeavingHandler([self = eng::Handle<LocalNotificationManager>(this)] {
            if (LocalNotificationManager* manager = self.Get())
                manager->ApplicationQuitSetupPushNotifications();
        });
    RegisterStateReport();
}

void LocalNotificationManager::Start() {
    LoadFireTimers();
    CancelAllNotifications();
}

void LocalNotificationManager::OnDestroy() {
    if (auto* events = m_services.events) {
        events->UnregisterListener(EventNames::m_PreloaderFinished,
                                   EventCallback(this, &LocalNotificationManager::PreloaderFinished));
        events->UnregisterListener(EventNames::m_ContractUpgraded,
                                   EventCallback(this, &LocalNotificationManager::ContractUpgraded));
    }
    if (m_services.setLeavingHandler) m_services.setLeavingHandler({});
    StateReport::RemoveProvider(kStateReportName);
    if (s_instance.Get().Get() == this) s_instance = eng::Handle<LocalNotificationManager>();
}

void LocalNotificationManager::RegisterStateReport() {
    StateReport::SetProvider(kStateReportName, [this](nlohmann::json& state) {
        state["remindersPosted"] = m_posted;
        state["notificationAllowed"] = m_services.allowed && m_services.allowed();
    });
}

void LocalNotificationManager::Update() {
    if (eng::PushService* push = Push()) push->Update(eng::Runtime::Get().UnscaledTime());
}

void LocalNotificationManager::OnApplicationPause(bool) {
    CancelAllNotifications();
}

void LocalNotificationManager::PreloaderFinished(const Orlu::Events::EventArg&) {
    AskWhenDue(0);
}

void LocalNotificationManager::ContractUpgraded(const Orlu::Events::EventArg&) {
    AskWhenDue(kAskAfterContractSeconds);
}

void LocalNotificationManager::AskWhenDue(float delay) {
    const bool answered = m_services.responded && m_services.responded();
    if (m_services.contractLevel && m_services.contractLevel() >= kAskFromContractLevel && !answered)
        AttemptToAskPermission(delay);
}

void LocalNotificationManager::AttemptToAskPermission(float delay) {
    // At most once per run: the mark is never cleared.
    if (m_attemptingNotificationPermission || (m_services.allowed && m_services.allowed()) ||
        (m_services.responded && m_services.responded()))
        return;
    m_attemptingNotificationPermission = true;
    Invoke(
        kAskCall, [this] { ShowPermission({}, true); }, delay);
}

void LocalNotificationManager::ShowPermission(std::function<void(bool)> answered, bool waitsForOthers) {
    if (!m_services.ask) return;
    NoticePopup question;
    question.titleKey = "POPUPS/REQ_NOTIFICATION_TITLE";
    question.bodyKey = "POPUPS/REQ_NOTIFICATION_DESC";
    question.confirmKey = "POPUPS/REQ_NOTIFICATION_CONFIRM";
    question.cancelKey = "POPUPS/NO";
    question.waitsForOthers = waitsForOthers;
    question.onConfirm = [this, answered] {
        if (m_services.setAnswer) m_services.setAnswer(true);
        OneSignalDoPrompt(answered);
    };
    question.onCancel = [this, answered] {
        if (m_services.setAnswer) m_services.setAnswer(false);
        if (answered) answered(false);
    };
    m_services.ask(std::move(question));
}

void LocalNotificationManager::OneSignalDoPrompt(std::function<void(bool)> answered) {
    eng::PushService* push = Push();
    if (!push) {
        if (answered) answered(true);
        return;
    }
    eng::Handle<LocalNotificationManager> self(this);
    push->PromptForPushNotifications([self, answered](bool accepted) {
        if (LocalNotificationManager* manager = self.Get())
            manager->PromptForPushNotificationsReponse(accepted);
        if (answered) answered(accepted);
    });
}

void LocalNotificationManager::PromptForPushNotificationsReponse(bool accepted) {
    if (m_services.setAnswer) m_services.setAnswer(accepted);
    eng::Log::Info(std::string("[OneSignal] PromptForPushNotificationsReponse: ") + Bool(accepted));
}

void LocalNotificationManager::CancelAllNotifications() {
    if (eng::PushService* push = Push()) push->ClearNotifications();
}

void LocalNotificationManager::LoadFireTimers() {
    if (m_services.loadTimers) m_FireTimers = m_services.loadTimers();
}

void LocalNotificationManager::SaveOutFireTimers() {
    if (m_services.saveTimers) m_services.saveTimers(m_FireTimers);
}

std::string LocalNotificationManager::Translate(const std::string& key) const {
    return m_services.translate ? m_services.translate(key) : key;
}

void LocalNotificationManager::ApplicationQuitSetupPushNotifications() {
    const bool allowed = m_services.allowed && m_services.allowed();
    eng::Log::Info(std::string("ApplicationQuitSetupPushNotifications::User allowed push notifications : ") +
                   Bool(allowed));
    CancelAllNotifications();
    if (!allowed || !m_services.utcNow) return;
    const eng::DateTime now = m_services.utcNow();
    for (const CaramoraNotification& row : m_services.table) {
        if (row.GetUID() == kAccidentReport)
            ScheduleAccident(row, now);
        else if (row.GetUID() == kSugarOverdrive)
            ScheduleSugar(row, now);
        else if (row.GetUID() == kTrophyReward)
            ScheduleTrophy(row, now);
    }
    SaveOutFireTimers();
}

void LocalNotificationManager::ScheduleAccident(const CaramoraNotification& row, const eng::DateTime& now) {
    if (!(m_FireTimers.NextAccidentExpireTime < now) || !m_services.nextAccident) return;
    const std::optional<AccidentForecast> next = m_services.nextAccident();
    if (!next) return;
    const auto delay = static_cast<double>(next->secondsUntilNext);
    m_FireTimers.NextAccidentExpireTime = now.AddSeconds(delay);
    Post(row.GetUID(), Translate("ACCIDENTS/PUSH/TITLE"), Translate(next->inProgressKey), delay);
}

void LocalNotificationManager::ScheduleSugar(const CaramoraNotification& row, const eng::DateTime& now) {
    if (!(m_FireTimers.SugarStorageFullTimer < now) || !m_services.sugarSecondsUntilFull ||
        !m_services.sugarUsedShare)
        return;
    const float untilFull = m_services.sugarSecondsUntilFull();
    if (untilFull <= 0 || m_services.sugarUsedShare() <= kSugarReminderUsedShare) return;
    m_FireTimers.SugarStorageFullTimer = now.AddSeconds(untilFull);
    Post(row.GetUID(), Translate(row.GetPushNotificationTitle()), Translate(row.GetPushNotificationDesc()),
         untilFull);
}

void LocalNotificationManager::ScheduleTrophy(const CaramoraNotification& row, const eng::DateTime& now) {
    if (!(m_FireTimers.TrophyRewardTimer < now) ||
        !(m_services.viewedLeaderboard && m_services.viewedLeaderboard()) ||
        !m_services.competitionResetSeconds)
        return;
    const int reset = m_services.competitionResetSeconds();
    if (!(m_services.trophySecondsBeforeHour < static_cast<float>(reset))) return;
    const double delay = std::trunc(static_cast<double>(reset) - m_services.trophySecondsBeforeHour);
    m_FireTimers.TrophyRewardTimer = now.AddSeconds(delay);
    Post(row.GetUID(), Translate(row.GetPushNotificationTitle()), Translate(row.GetPushNotificationDesc()),
         delay);
}

void LocalNotificationManager::Post(const std::string& kind, const std::string& title,
                                    const std::string& description, double delay) {
    const std::string sendAfter = SendLocalPushNotification(title, description, delay);
    if (!sendAfter.empty()) m_posted[kind] = sendAfter;
}

std::string LocalNotificationManager::SendLocalPushNotification(const std::string& locTitle,
                                                                const std::string& locDesc,
                                                                double secondsDelay) {
    eng::PushService* push = Push();
    const eng::PushService::Subscription state =
        push ? push->SubscriptionState() : eng::PushService::Subscription{};
    if (!state.subscribed || !m_services.utcNow) return {};
    const std::string sendAfter = SendAfterTime::Format(m_services.utcNow().AddSeconds(secondsDelay));
    const nlohmann::json request = {{"contents", {{"en", locTitle}}},
                                    {"subtitle", {{"en", locDesc}}},
                                    {"include_player_ids", {state.userId}},
                                    {"send_after", sendAfter}};
    eng::Log::Info(std::string("OneSignal.GetPermissionSubscriptionState().subscriptionStatus : ") +
                   Bool(state.subscribed));
    eng::Log::Info(std::string("OneSignal.GetPermissionSubscriptionState().permissionStatus : ") +
                   Bool(state.permission));
    eng::Log::Info(std::string("OneSignal.UserProvidedConsent() : ") + Bool(push->UserProvidedConsent()));
    push->PostNotification(
        request,
        [locTitle, locDesc, secondsDelay](const nlohmann::json& answer) {
            eng::Log::Info(
                fmt::format("Push Notification posted : {} , {} , {}", locTitle, locDesc, secondsDelay));
            LogAnswer("Notification posted successful!", answer);
        },
        [](const nlohmann::json& answer) { LogAnswer("Notification failed to post:\n", answer); });
    return sendAfter;
}

void LocalNotificationManager::LogAnswer(const std::string& lead, const nlohmann::json& answer) {
    s_oneSignalDebugMessage = lead + answer.dump();
    eng::Log::Info("oneSignalDebugMessage : " + s_oneSignalDebugMessage);
}

}  // namespace Caramora
