#pragma once
// The timer range of the rewarded advert offer; only the table's first row counts.

#include <nlohmann/json_fwd.hpp>

namespace Caramora {

class CaramoraRewardAd {
public:
    static CaramoraRewardAd FromFirstRow(const nlohmann::json& rows);

    int GetMinTimer() const { return m_minTimer; }
    int GetMaxTimer() const { return m_maxTimer; }

    int m_minTimer = 0;
    int m_maxTimer = 0;
};

}  // namespace Caramora
