#pragma once
// The desktop's push service: our backend's notification endpoint, in OneSignal's shape. A reminder
// is posted with the player's session; the server keeps it and counts it delivered at its moment.
// While the game runs, the reminders it posted are looked up now and then, and one the server has
// delivered is shown by the system's notifier (notify-send) when there is one, started with its
// arguments directly (no shell).

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/HttpClient.h"
#include "engine/platform/PushService.h"

namespace eng {

class ServerPushService : public PushService {
public:
    // How often posted reminders are looked up.
    static constexpr double kDeliveryCheckSeconds = 30;
    static constexpr const char* kNotifier = "notify-send";
    using Launcher = std::function<bool(const std::vector<std::string>&)>;

    struct Settings {
        std::string endpoint;                 // the full address of POST .../notifications
        std::string appId;                    // the game's application with the service
        std::function<std::string()> ticket;  // the player's session, sent as X-Authorization
        std::function<HttpClient&()> http;    // the runtime's client
        std::function<std::string()> userId;  // this device's address (empty until known)
        std::string appName;                  // what the notifier names as the sender
        Launcher launcher;                    // starts the notifier; empty: the system's
    };

    explicit ServerPushService(Settings settings);

    Subscription SubscriptionState() const override;
    void PromptForPushNotifications(std::function<void(bool)> answered) override;
    void PostNotification(const nlohmann::json& request, Answer success, Answer failure) override;
    void ClearNotifications() override { m_posted.clear(); }
    void Update(double now) override;

private:
    struct Posted {
        std::string id, title, text;
    };
    void CheckDelivery(const Posted& posted);
    void Show(const Posted& posted);

    Settings m_settings;
    std::vector<Posted> m_posted;
    double m_nextCheck = 0;
};

}  // namespace eng
