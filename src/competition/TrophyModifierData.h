#pragma once
// One row of the title data's "TROPHY_MODIFIERS": below `trophyCount` trophies, with more than
// `playerCount` players in the competition, the rank's reward is multiplied by `modifier`.

#include <string>
#include <vector>

namespace Caramora {

struct TrophyModifierData {
    int trophyCount = 0;
    int playerCount = 0;
    float modifier = 0;

    // The members of the title data's object in document order; a value that does not parse is 0.
    static std::vector<TrophyModifierData> Parse(const std::string& titleDataText);
    // The first row the player qualifies for, else the last; 0 when there is no row.
    static double Choose(const std::vector<TrophyModifierData>& modifiers, int trophies, int players);
    friend bool operator==(const TrophyModifierData&, const TrophyModifierData&) = default;
};

}  // namespace Caramora
