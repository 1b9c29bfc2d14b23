#pragma once
// The templates of the compete pages: the efficiency page's blocks, the leaderboards page's view
// buttons, row containers and countdown, and one leaderboard row.

#include "engine/core/Object.h"

namespace Caramora {

class EfficiencyUIController;
class LeaderboardUIController;

class CompetePrefabs {
public:
    // `root` holds the page's component already; these add its content.
    static void EfficiencyPage(eng::Object& root, EfficiencyUIController& page);
    static void LeaderboardsPage(eng::Object& root, LeaderboardUIController& page);
    static void LeaderboardRow(eng::Object& root);
};

}  // namespace Caramora
