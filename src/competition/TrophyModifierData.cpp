/*
 * Turns the title data text into modifier rows and picks the one for a player. Parse keeps the
 * rows in document order, and Choose depends on that order because the first match wins. Text that
 * is not a JSON object gives no rows, which Choose turns into a modifier of 0.
 */
#include "src/competition/TrophyModifierData.h"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "src/competition/TitleDataNumbers.h"

namespace Caramora {
namespace {

int Clamped(std::int64_t value) {
    // Limits the value before narrowing, so 3000000000 becomes 2147483647 instead of wrapping to a
    // negative number.
    return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

std::vector<TrophyModifierData> TrophyModifierData::Parse(const std::string& titleDataText) {
    std::vector<TrophyModifierData> modifiers;
    // The last argument turns exceptions off: malformed text gives a discarded value, which fails
    // the is_object test below.
    const nlohmann::ordered_json rows = nlohmann::ordered_json::parse(titleDataText, nullptr, false);
    if (!rows.is_object()) return modifiers;
    // The member names are ignored. A row that is not an object still adds an entry, with all
    // three values 0.
    for (const auto& [name, row] : rows.items())
        modifiers.push_back({Clamped(TitleDataNumbers::Whole(row, "trophyCount")),
                             Clamped(TitleDataNumbers::Whole(row, "playerCount")),
                             static_cast<float>(TitleDataNumbers::Real(row, "modifier"))});
    return modifiers;
}

double TrophyModifierData::Choose(const std::vector<TrophyModifierData>& modifiers, int trophies,
                                  int players) {
    if (modifiers.empty()) return 0;
    // Both tests are strict. With rows (100, 50, 2.0) and (500, 10, 1.5), a player with 120
    // trophies among 60 players fails the first, as 100 is not above 120, and gets 1.5 from the
    // second. A player with 600 trophies matches neither and gets the last row.
    for (const TrophyModifierData& row : modifiers)
        if (row.trophyCount > trophies && row.playerCount < players) return row.modifier;
    return modifiers.back().modifier;
}

}  // namespace Caramora
