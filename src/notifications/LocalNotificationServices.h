#pragma once
// What the reminder scheduler reads and asks with, handed to it when it is made (the global scene
// builds it; a test builds a bare one).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "engine/platform/PushService.h"
#include "src/core/IEventManager.h"
#include "src/data/CaramoraNotification.h"
#include "src/notifications/IngameNotificationServices.h"
#include "src/notifications/NotificationFireTimers.h"

namespace Caramora {

struct AccidentForecast {
    // Whole seconds until the next accident strikes; negative when it is overdue.
    long long secondsUntilNext = 0;
    // The text key of that accident while it is under way.
    std::string inProgressKey;
};

struct LocalNotificationServices {
    Orlu::Events::IEventManager* events = nullptr;
    // The installed service; absent: the device is not subscribed.
    std::function<eng::PushService*()> push;
    std::function<eng::DateTime()> utcNow;
    // The player's answer, as the profile keeps it.
    std::function<bool()> allowed;
    std::function<bool()> responded;
    std::function<void(bool allowed)> setAnswer;
    std::function<int()> contractLevel;
    std::vector<CaramoraNotification> table;
    std::function<std::optional<AccidentForecast>()> nextAccident;
    std::function<float()> sugarSecondsUntilFull;
    // The used share of the sugar storage, 0..1.
    std::function<float()> sugarUsedShare;
    // The player has opened the leaderboards in this run: the trophy reminder is for them.
    std::function<bool()> viewedLeaderboard;
    // Seconds until the efficiency competition resets; absent or 0 while the boards have not said.
    std::function<int()> competitionResetSeconds;
    // UID_TROPHY_NOTIFICATION_SEC_BEFORE_HOUR.
    float trophySecondsBeforeHour = 0;
    std::function<std::string(const std::string&)> translate;
    std::function<void(NoticePopup)> ask;
    // The fire timers in the save store; the store is written at once after a save.
    std::function<NotificationFireTimers()> loadTimers;
    std::function<void(const NotificationFireTimers&)> saveTimers;
    // Where the profile is told what to run when the player leaves (empty: nothing).
    std::function<void(std::function<void()>)> setLeavingHandler;
};

}  // namespace Caramora
