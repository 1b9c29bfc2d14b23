/*
 * Reads the sweets table into a list in row order, one sweet per row, passing each title and
 * description through the localisation check on the way.
 */
#include "src/data/SweetData.h"

#include <nlohmann/json.hpp>

#include "src/data/JsonRow.h"

namespace Caramora {

std::vector<SweetData> SweetData::LoadTable(const nlohmann::json& rows, const LocalisationCheck& check) {
    std::vector<SweetData> sweets;
    sweets.reserve(rows.size());
    for (const nlohmann::json& cells : rows) {
        const JsonRow row(cells);
        SweetData s;
        s.m_uid = row.TextOrEmpty("UID");
        const std::optional<std::string> title = row.Text("LOC_TITLE");
        const std::optional<std::string> desc = row.Text("LOC_DESC");
        // The check gets the optional itself, with the uid to tell the row, because value_or below
        // makes an absent text look like an empty one.
        check.Check("LoadSweetData", title, s.m_uid);
        check.Check("LoadSweetData", desc, s.m_uid);
        s.m_locTitle = title.value_or("");
        s.m_locDesc = desc.value_or("");
        s.m_iconPath = row.TextOrEmpty("ICON_PATH");
        s.m_resourcePath = row.TextOrEmpty("RESOURCE_PATH");
        s.m_ropIncrease = row.Double("ROP_INCREASE");
        s.m_svIncrease = row.Double("SV_INCREASE");
        s.m_scCost = row.Double("COST");
        s.m_timeToSpawn = row.Float("TIME_TO_SPAWN");
        s.m_tapsToSpawn = row.Int("TAPS_TO_SPAWN");
        s.m_scale = row.Float("SCALE");
        s.m_hueShift = row.Float("HUE_SHIFT");
        // The strings are moved rather than copied, so s must not be read after this.
        sweets.push_back(std::move(s));
    }
    return sweets;
}

}  // namespace Caramora
