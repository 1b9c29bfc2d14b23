/*
 * Turns the notification table's JSON rows into records, one per row and in row order. The UID is
 * read first because the check receives it along with the title and description ids. Absent ids
 * are stored as empty strings, after the check has seen them as absent.
 */
#include "src/data/CaramoraNotification.h"

#include <nlohmann/json.hpp>

#include "src/data/JsonRow.h"

namespace Caramora {

std::vector<CaramoraNotification> CaramoraNotification::LoadTable(const nlohmann::json& rows,
                                                                  const LocalisationCheck& check) {
    std::vector<CaramoraNotification> notifications;
    notifications.reserve(rows.size());
    for (const nlohmann::json& cells : rows) {
        const JsonRow row(cells);
        CaramoraNotification n;
        n.m_uid = row.TextOrEmpty("UID_NOTIFICATION");
        n.m_ingameNotification = row.Bool("IN_GAME_NOTIFICATION");
        n.m_pushNotification = row.Bool("PUSH_NOTIFICATION");
        const std::optional<std::string> title = row.Text("PUSH_NOTIFICATION_TITLE");
        // The single stored description comes from the iOS column; no other description column is
        // read here.
        const std::optional<std::string> desc = row.Text("PUSH_NOTIFICATION_DESC_IOS");
        check.Check("LoadNotificationData", title, n.m_uid);
        check.Check("LoadNotificationData", desc, n.m_uid);
        n.m_pushNotificationTitle = title.value_or("");
        n.m_pushNotificationDesc = desc.value_or("");
        n.m_allowenceUntilCooldown = row.Int("ALLOWANCE_UNTIL_CD");
        n.m_pushCooldownSeconds = row.Double("PUSH_COOLDOWN_SECONDS");
        notifications.push_back(std::move(n));
    }
    return notifications;
}

}  // namespace Caramora
