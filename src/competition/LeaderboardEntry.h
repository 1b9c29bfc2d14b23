#pragma once
// One row of a leaderboard: position and its badge, name, the value (efficiency) or trophy count,
// the player's contract and theme from the avatar record, the rank icon, and a highlight on the
// player's own row.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/competition/BaaSLeaderboardManager.h"

namespace Caramora {

class LeaderboardEntry : public eng::Component {
public:
    // Set up in the template.
    eng::Handle<eng::ui::Text> m_positionText;
    eng::Handle<eng::ui::Image> m_positionBadge;
    eng::Handle<eng::ui::Text> m_nameText;
    eng::Handle<eng::ui::Text> m_valueText;
    eng::Handle<eng::ui::Text> m_trophyText;
    eng::Handle<eng::Object> m_trophyIcon;
    eng::Handle<eng::ui::Text> m_contractText;
    eng::Handle<eng::ui::Image> m_themeImage;
    eng::Handle<eng::ui::Image> m_rankIcon;
    eng::Handle<eng::Object> m_highlight;
    float m_themeSpot = 0;  // the theme picture's place; each row's picture sits a little off it

    void SetData(const PlayerLeaderboardEntry& entryData,
                 BaaSLeaderboardManager::LeaderboardType leaderboardType, const std::string& playerUserId,
                 int spawnCount);
    bool IsPlayer() const { return m_isPlayer; }

private:
    void ShowRecord(const PlayerLeaderboardEntry& entryData, int spawnCount);
    void ShowValue(const PlayerLeaderboardEntry& entryData, BaaSLeaderboardManager::LeaderboardType type);
    void ShowRankIcon(int position);

    bool m_isPlayer = false;
};

}  // namespace Caramora
