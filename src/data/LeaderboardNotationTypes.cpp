/*
 * Reads the table into pairs of digits and notation, keeping the row order and repeated rows; an
 * absent cell becomes an empty text, and no row is dropped.
 */
#include "src/data/LeaderboardNotationTypes.h"

#include <nlohmann/json.hpp>

#include "src/data/JsonRow.h"

namespace Caramora {

std::vector<LeaderboardNotationTypes> LeaderboardNotationTypes::LoadTable(const nlohmann::json& rows) {
    std::vector<LeaderboardNotationTypes> notations;
    notations.reserve(rows.size());
    for (const nlohmann::json& cells : rows) {
        const JsonRow row(cells);
        notations.push_back({row.TextOrEmpty("DIGITS"), row.TextOrEmpty("NOTATION")});
    }
    return notations;
}

}  // namespace Caramora
