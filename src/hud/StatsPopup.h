#pragma once
// The factory's key figures: sweet value, production, export rate and excess, and the staff
// settings' effects in percent, refreshed every frame. The export excess turns its row red.

#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/math/Vec3.h"
#include "src/hud/StatsPopupStat.h"
#include "src/ui/Popup.h"

namespace Caramora {

class StatsPopup : public Popup<StatsPopup> {
public:
    static constexpr int kStatCount = 10;
    static constexpr const char* kHeader = "Stats";
    static constexpr eng::Color kNormalBackground{1, 1, 1, 1};
    static constexpr eng::Color kWarningBackground{1, 0, 0, 1};
    // The row titles' text keys, in row order.
    static constexpr const char* kTitleKeys[kStatCount] = {
        "STATS/HEADER/SWEET_VALUE",
        "STATS/HEADER/ROP",
        "STATS/HEADER/EXPORT_RATE",
        "STATS/HEADER/EXPORT_EXCESS",
        "STATS/HEADER/SWEET_VALUE_BONUS",
        "STATS/HEADER/ROP_BONUS",
        "STATS/HEADER/PROUCTION_BOOST_COOLDOWN",
        "STATS/HEADER/ACCIDENT_RISK",
        "STATS/HEADER/EMPLOYEE_TAP_COOLDOWN",
        "STATS/HEADER/EMPLOYEE_TAP_ROP_BONUS",
    };

    // "+12.5 %" for a modifier of 0.125; no sign at zero, a minus below.
    static std::string ModifierText(float modifier);

    void Awake() override;
    void Setup() override;
    void Update() override;

    eng::Handle<eng::Object> m_statsContainer;
    std::vector<eng::Handle<StatsPopupStat>> m_stats;

private:
    void RefreshValues();
    void SetRow(int row, eng::Color colour, const std::string& value);
};

}  // namespace Caramora
