/*
 * Holds one notification row as plain values with read accessors. LoadTable fills the fields and
 * returns the records by value, so they don't depend on the JSON afterwards. Fields that no row
 * has set mean neither kind of notification, empty texts and no cooldown.
 */
#pragma once
// A notification the game can raise in game or schedule as a push reminder, with its texts.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "src/data/LocalisationCheck.h"

namespace Caramora {

class CaramoraNotification {
public:
    static std::vector<CaramoraNotification> LoadTable(const nlohmann::json& rows,
                                                       const LocalisationCheck& check);

    const std::string& GetUID() const { return m_uid; }
    bool IsIngameNotification() const { return m_ingameNotification; }
    bool IsPushNotification() const { return m_pushNotification; }
    const std::string& GetPushNotificationTitle() const { return m_pushNotificationTitle; }
    const std::string& GetPushNotificationDesc() const { return m_pushNotificationDesc; }
    int GetAllowenceBeforeCooldown() const { return m_allowenceUntilCooldown; }
    double GetCooldownInSeconds() const { return m_pushCooldownSeconds; }

    std::string m_uid;
    // The two flags come from separate cells, so a notification may be both kinds or neither.
    bool m_ingameNotification = false;
    bool m_pushNotification = false;
    std::string m_pushNotificationTitle;
    std::string m_pushNotificationDesc;
    int m_allowenceUntilCooldown = 0;
    double m_pushCooldownSeconds = 0;
};

}  // namespace Caramora
