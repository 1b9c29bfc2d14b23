#pragma once
// The rules that turn a leaderboard answer into what the game shows and pays on: banned players
// left out, lists trimmed around the player and renumbered, positions as percentages, the rank icon
// of a percentage, and a net worth as a sortable statistic value.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/competition/PlayerLeaderboardEntry.h"
#include "src/data/LeaderboardNotationTypes.h"

namespace Caramora {

class LeaderboardLists {
public:
    static constexpr int kTopPlayerCountToShow = 5;
    static constexpr int kAroundYouPlayCountToShow = 32;

    // Leaves out every banned player but `playerId`, trims the list to `maxSize` (a long list around
    // the player keeps the 16 rows from 8 above the player) and numbers the rows on from the first.
    static void RemoveBannedPlayers(std::vector<PlayerLeaderboardEntry>& entries, int maxSize,
                                    const std::string& playerId);
    // What the around-the-player list shows below the top list: its rows without the places the top
    // list shows, nor the players it shows (the two answers may come from a board that moved between).
    static void TrimAroundList(std::vector<PlayerLeaderboardEntry>& entries,
                               const std::vector<PlayerLeaderboardEntry>& top);
    static int RetrieveLowestPosition(const std::vector<PlayerLeaderboardEntry>& entries, int currentLowest);
    static float CalculatePositionAsPercentage(int totalPlayers, int position);
    // 100 on an empty board, never more than 100.
    static float RankAsPercentage(int currentPosition, int playerCount);
    // The index of the first icon whose bound (tenths of a percent) the percentage reaches.
    static std::optional<std::size_t> IconIndexForPosition(float percentage, const std::vector<int>& bounds);
    // `tag` and `shortForm` are the wallet's band tag and short text of `value`.
    static std::int64_t ConvertNetworthValueToPlayfabValue(
        double value, const std::string& tag, const std::string& shortForm,
        const std::vector<LeaderboardNotationTypes>& notations);

private:
    static bool IsBanned(const PlayerLeaderboardEntry& entry);
};

}  // namespace Caramora
