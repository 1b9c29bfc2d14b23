/*
 * Reads the advert timer's limits from the table's first row, leaving both at 0 when the table is
 * empty.
 */
#include "src/data/CaramoraRewardAd.h"

#include <nlohmann/json.hpp>

#include "src/data/JsonRow.h"

namespace Caramora {

CaramoraRewardAd CaramoraRewardAd::FromFirstRow(const nlohmann::json& rows) {
    CaramoraRewardAd reward;
    if (rows.empty()) return reward;
    const JsonRow row(rows.front());
    reward.m_minTimer = row.Int("MIN");
    reward.m_maxTimer = row.Int("MAX");
    return reward;
}

}  // namespace Caramora
