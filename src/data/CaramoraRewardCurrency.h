#pragma once
// The random money reward: how long until it turns up and how many seconds of income it is worth.
// Only the table's first row counts.

#include <nlohmann/json_fwd.hpp>

namespace Caramora {

class CaramoraRewardCurrency {
public:
    static CaramoraRewardCurrency FromFirstRow(const nlohmann::json& rows);

    int GetMinTimer() const { return m_minTimer; }
    int GetMaxTimer() const { return m_maxTimer; }
    int GetMinMultipleFactoryWorth() const { return m_minMultipleIncomePerSecond; }
    int GetMaxMultipleFactoryWorth() const { return m_maxMultipleIncomePerSecond; }

    int m_minTimer = 0;
    int m_maxTimer = 0;
    int m_minMultipleIncomePerSecond = 0;
    int m_maxMultipleIncomePerSecond = 0;
};

}  // namespace Caramora
