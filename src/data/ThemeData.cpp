/*
 * Splits the rows of one table into two theme lists in a single pass, choosing the list by
 * THEME_TYPE and filling the shared base fields through ReadTheme. Table order is kept within each
 * list.
 */
#include "src/data/ThemeData.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "src/data/JsonRow.h"

namespace Caramora {
namespace {

void ReadTheme(const JsonRow& row, int index, const LocalisationCheck& check, ThemeData& theme) {
    theme.m_index = index;
    theme.m_uid = row.TextOrEmpty("UID");
    // The title stays optional until the check has seen it, so an absent cell can still be told
    // from an empty one; after that both are stored as an empty string.
    const std::optional<std::string> title = row.Text("LOC_TITLE_ID");
    check.Check("LoadCustomisationData", title, theme.m_uid);
    theme.m_locTitleId = title.value_or("");
    theme.m_iconPath = row.TextOrEmpty("ICON_PATH");
    theme.m_contractLv = row.Int("CONTRACT_LV");
    theme.m_efficiencyRank = row.Int("EFFICIENCY_RANK");
}

}  // namespace

ThemeTables ThemeTables::Load(const nlohmann::json& rows, const LocalisationCheck& check) {
    ThemeTables tables;
    int index = 0;
    for (const nlohmann::json& cells : rows) {
        const JsonRow row(cells);
        switch (row.Enum("THEME_TYPE", ThemeData::Type::Invalid)) {
            case ThemeData::Type::TERRAIN_THEME:
                ReadTheme(row, index, check, tables.m_terrain.emplace_back());
                break;
            case ThemeData::Type::SCIENTIST_THEME:
                ReadTheme(row, index, check, tables.m_scientist.emplace_back());
                break;
            case ThemeData::Type::Invalid:
                eng::Log::Error("Theme type is invalid");
                break;
        }
        // Dropped rows count too: terrain, invalid, scientist gives the indices 0 and 2, so an
        // index is no position in either list.
        ++index;
    }
    return tables;
}

}  // namespace Caramora
