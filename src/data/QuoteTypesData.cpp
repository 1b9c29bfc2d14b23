/*
 * Turns the rows of two separate tables, sizes and rarity values, into one object, keeping the row
 * order of both.
 */
#include "src/data/QuoteTypesData.h"

#include <nlohmann/json.hpp>

#include "src/data/JsonRow.h"

namespace Caramora {

QuoteTypesData QuoteTypesData::LoadTables(const nlohmann::json& sizeRows, const nlohmann::json& valueRows) {
    QuoteTypesData data;
    for (const nlohmann::json& cells : sizeRows) {
        const JsonRow row(cells);
        data.m_quoteTypesSizeList.push_back(
            {row.TextOrEmpty("SIZE"), row.Float("RATIO_MIN"), row.Float("RATIO_MAX")});
    }
    for (const nlohmann::json& cells : valueRows) {
        const JsonRow row(cells);
        // Filled by position, so the cells must follow the member order of QuoteTypesValue; two
        // swapped floats would still compile.
        data.m_quoteTypesValuesList.push_back({row.Enum("RARITY", Rarity::COMMON), row.Float("COST_MOD"),
                                               row.Float("DELTA_MOD"), row.Float("SPAWN_CHANCE"),
                                               row.Float("EFFICIENCY_SCORE")});
    }
    return data;
}

}  // namespace Caramora
