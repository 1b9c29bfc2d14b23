#pragma once
// The push-notification service as the game uses it: reminders addressed to this device, posted
// now and delivered at a later moment, the device's subscription, the system's permission prompt
// and the tray of delivered notifications. One service is installed per run; without one the
// device counts as not subscribed and nothing is posted.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class PushService {
public:
    struct Subscription {
        bool subscribed = false;
        bool permission = false;
        // The device's address with the service.
        std::string userId;
    };
    // The service's answer, as it sent it.
    using Answer = std::function<void(const nlohmann::json&)>;

    virtual ~PushService() = default;
    virtual Subscription SubscriptionState() const = 0;
    // The system's own question; answers on a later frame or at once.
    virtual void PromptForPushNotifications(std::function<void(bool)> answered) = 0;
    virtual void PostNotification(const nlohmann::json& request, Answer success, Answer failure) = 0;
    // Takes the game's delivered notifications off the device's tray.
    virtual void ClearNotifications() = 0;
    virtual bool UserProvidedConsent() const { return true; }
    // Looks after delivery while the game runs (called every frame by its owner).
    virtual void Update(double /*now*/) {}

    static PushService* Installed();
    static void Install(std::unique_ptr<PushService> service);
};

}  // namespace eng
