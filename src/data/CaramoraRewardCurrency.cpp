/*
 * Reads the money reward's cooldown and income limits from the table's first row.
 */
#include "src/data/CaramoraRewardCurrency.h"

#include <nlohmann/json.hpp>

#include "src/data/JsonRow.h"

namespace Caramora {

CaramoraRewardCurrency CaramoraRewardCurrency::FromFirstRow(const nlohmann::json& rows) {
    CaramoraRewardCurrency reward;
    // Calling front() on an empty array is undefined, so the zero defaults are returned before it.
    if (rows.empty()) return reward;
    const JsonRow row(rows.front());
    reward.m_minTimer = row.Int("MIN_COOLDOWN_SECONDS");
    reward.m_maxTimer = row.Int("MAX_COOLDOWN_SECONDS");
    reward.m_minMultipleIncomePerSecond = row.Int("MIN_MULTIPLE_INCOME_PER_SECOND");
    reward.m_maxMultipleIncomePerSecond = row.Int("MAX_MULTIPLE_INCOME_PER_SECOND");
    return reward;
}

}  // namespace Caramora
