/*
 * Turns the accident table's JSON rows into records, one per row and in row order. Cells are read
 * through JsonRow, and the two localisation ids go to the check with the UID before they are
 * stored. Rows aren't merged, so a repeated UID gives separate records.
 */
#include "src/data/AccidentDataTypes.h"

#include <nlohmann/json.hpp>

#include "src/data/JsonRow.h"

namespace Caramora {

std::vector<AccidentDataTypes> AccidentDataTypes::LoadTable(const nlohmann::json& rows,
                                                            const LocalisationCheck& check) {
    std::vector<AccidentDataTypes> accidents;
    accidents.reserve(rows.size());
    for (const nlohmann::json& cells : rows) {
        const JsonRow row(cells);
        AccidentDataTypes a;
        a.m_uid = row.TextOrEmpty("UID");
        // Kept optional for the check, since the stored string no longer tells an absent text from
        // an empty one.
        const std::optional<std::string> inProgress = row.Text("LOC_IN_PROGRESS_ID");
        const std::optional<std::string> resolved = row.Text("LOC_RESOLVED_ID");
        check.Check("LoadAccidentData", inProgress, a.m_uid);
        check.Check("LoadAccidentData", resolved, a.m_uid);
        a.m_locInProgress = inProgress.value_or("");
        a.m_locResolved = resolved.value_or("");
        a.m_baseRateMin = row.Int("BASE_RATE_MIN");
        a.m_baseRateMax = row.Int("BASE_RATE_MAX");
        a.m_baseProductionModifierPercentage = row.Double("BASE_PRODUCTION_MODIFIER_PERCENTAGE");
        a.m_autoResolveTime = row.Int("AUTO_RESOLVE_TIME");
        accidents.push_back(std::move(a));
    }
    return accidents;
}

}  // namespace Caramora
