#pragma once
// The reminders that reach the player while the game is closed: when the game is left it posts, to
// the push service, when the next accident strikes, when the sugar storage is full again and
// shortly before the efficiency competition ends, each addressed to this device only. A kind is
// posted again only after its last reminder has fired. It also asks, once per run, whether the
// player wants reminders, and clears the game's delivered notifications when the game pauses or
// resumes.

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/SessionValue.h"
#include "src/notifications/LocalNotificationServices.h"

namespace Caramora {

class LocalNotificationManager : public eng::Component {
public:
    static constexpr const char* kAccidentReport = "ACCIDENT_REPORT";
    static constexpr const char* kSugarOverdrive = "SUGAR_OVERDRIVE";
    static constexpr const char* kTrophyReward = "TROPHY_REWARD";
    // The question is asked from this contract level on, until the player has answered.
    static constexpr int kAskFromContractLevel = 3;
    // After a contract change the question waits for the celebration.
    static constexpr float kAskAfterContractSeconds = 5;
    // The sugar reminder is worth it only when less than a tenth of the storage is left.
    static constexpr float kSugarReminderUsedShare = 0.9f;

    explicit LocalNotificationManager(LocalNotificationServices services);

    // The one in play (registry view as the push notification manager); null before the global
    // scene is built.
    static LocalNotificationManager* PushNotificationManager();

    void ApplicationQuitSetupPushNotifications();
    // The request's send_after, or empty when the device is not subscribed (nothing is posted).
    std::string SendLocalPushNotification(const std::string& locTitle, const std::string& locDesc,
                                          double secondsDelay);
    void AttemptToAskPermission(float delay);
    // The game's question; `answered` hears the player's final say (after the system's prompt). Asked
    // unprompted, it waits for the popups in front.
    void ShowPermission(std::function<void(bool)> answered = {}, bool waitsForOthers = false);
    void OneSignalDoPrompt(std::function<void(bool)> answered = {});
    void PromptForPushNotificationsReponse(bool accepted);
    void CancelAllNotifications();
    void LoadFireTimers();
    void SaveOutFireTimers();

    const NotificationFireTimers& FireTimers() const { return m_FireTimers; }
    // Kind → the send_after of its last post in this run.
    const std::map<std::string, std::string>& RemindersPosted() const { return m_posted; }
    static const std::string& OneSignalDebugMessage() { return s_oneSignalDebugMessage; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void PreloaderFinished(const Orlu::Events::EventArg& evt);
    void ContractUpgraded(const Orlu::Events::EventArg& evt);

private:
    void ScheduleAccident(const CaramoraNotification& row, const eng::DateTime& now);
    void ScheduleSugar(const CaramoraNotification& row, const eng::DateTime& now);
    void ScheduleTrophy(const CaramoraNotification& row, const eng::DateTime& now);
    void AskWhenDue(float delay);
    void Post(const std::string& kind, const std::string& title, const std::string& description,
              double delay);
    static void LogAnswer(const std::string& lead, const nlohmann::json& answer);
    std::string Translate(const std::string& key) const;
    eng::PushService* Push() const { return m_services.push ? m_services.push() : nullptr; }
    void RegisterStateReport();

    LocalNotificationServices m_services;
    NotificationFireTimers m_FireTimers;
    bool m_attemptingNotificationPermission = false;
    std::map<std::string, std::string> m_posted;
    static inline std::string s_oneSignalDebugMessage;
    static inline eng::SessionValue<eng::Handle<LocalNotificationManager>> s_instance;
};

}  // namespace Caramora
