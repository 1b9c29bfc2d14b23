#include "src/competition/LeaderboardLists.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "src/online/AvatarRecord.h"

namespace Caramora {
namespace {

constexpr int kRowsAbovePlayer = 8;
constexpr int kRowsAroundPlayer = 16;
constexpr std::size_t kNetworthDigits = 6;
constexpr float kPercent = 100;

}  // namespace

bool LeaderboardLists::IsBanned(const PlayerLeaderboardEntry& entry) {
    // A record without the ban value gives an empty optional, which never equals 1, so such a
    // player stays listed.
    return !entry.AvatarUrl.empty() && entry.RecordValue(AvatarRecord::kBannedPlayfabKey) == 1;
}

void LeaderboardLists::RemoveBannedPlayers(std::vector<PlayerLeaderboardEntry>& entries, int maxSize,
                                           const std::string& playerId) {
    const PlayerLeaderboardEntry* own = nullptr;
    std::erase_if(entries, [&](const PlayerLeaderboardEntry& entry) {
        // The player's own row stays even when it carries the ban marker.
        if (!playerId.empty() && entry.PlayFabId == playerId) return false;
        return IsBanned(entry);
    });
    // The player's index once the banned rows above it are gone, so the window keeps the player.
    int playerIndex = -1;
    for (std::size_t i = 0; i < entries.size() && !own; ++i)
        if (!playerId.empty() && entries[i].PlayFabId == playerId) {
            own = &entries[i];
            playerIndex = static_cast<int>(i);
        }
    const auto size = static_cast<int>(entries.size());
    if (size > maxSize) {
        if (maxSize == kAroundYouPlayCountToShow && playerIndex > kAroundYouPlayCountToShow) {
            // With the player at index 40 of 60 rows, 32 rows go from the front and the player
            // lands at index 8 of the 16 kept.
            entries.erase(entries.begin(), entries.begin() + (playerIndex - kRowsAbovePlayer));
            // The minimum stops resize from adding blank rows when fewer than 16 are left near the
            // end of the board.
            entries.resize(std::min<std::size_t>(entries.size(), kRowsAroundPlayer));
        } else if (maxSize == kAroundYouPlayCountToShow || maxSize == kTopPlayerCountToShow) {
            entries.resize(static_cast<std::size_t>(maxSize));
        }
    }
    if (entries.empty()) return;
    const int first = entries.front().Position;
    // Closes the gaps left by banned rows: positions 10, 12, 13 become 10, 11, 12.
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].Position = first + static_cast<int>(i);
}

// By position, not by count: a window around a player a little below the top starts past the first
// place, and dropping its first rows would hide players the top list does not show.
void LeaderboardLists::TrimAroundList(std::vector<PlayerLeaderboardEntry>& entries,
                                      const std::vector<PlayerLeaderboardEntry>& top) {
    std::erase_if(entries, [&top](const PlayerLeaderboardEntry& entry) {
        return entry.Position < kTopPlayerCountToShow ||
               std::any_of(top.begin(), top.end(), [&entry](const PlayerLeaderboardEntry& shown) {
                   return shown.PlayFabId == entry.PlayFabId;
               });
    });
}

int LeaderboardLists::RetrieveLowestPosition(const std::vector<PlayerLeaderboardEntry>& entries,
                                             int currentLowest) {
    if (entries.empty()) return currentLowest;
    // The lowest place is the largest number: a last row at 0-based position 41 means at least 42
    // players.
    return std::max(currentLowest, entries.back().Position + 1);
}

float LeaderboardLists::CalculatePositionAsPercentage(int totalPlayers, int position) {
    return static_cast<float>(position) / static_cast<float>(totalPlayers) * kPercent;
}

float LeaderboardLists::RankAsPercentage(int currentPosition, int playerCount) {
    // Avoids a division by zero in the percentage.
    if (playerCount == 0) return kPercent;
    return std::min(CalculatePositionAsPercentage(playerCount, currentPosition), kPercent);
}

std::optional<std::size_t> LeaderboardLists::IconIndexForPosition(float percentage,
                                                                  const std::vector<int>& bounds) {
    // 4.27 percent becomes 42 tenths, and bounds of 10, 50 and 1000 then give index 1. The first
    // match wins, so bounds have to ascend.
    const auto tenths = static_cast<long long>(std::trunc(static_cast<double>(percentage) * 10));
    for (std::size_t i = 0; i < bounds.size(); ++i)
        if (bounds[i] >= tenths) return i;
    return std::nullopt;
}

std::int64_t LeaderboardLists::ConvertNetworthValueToPlayfabValue(
    double value, const std::string& tag, const std::string& shortForm,
    const std::vector<LeaderboardNotationTypes>& notations) {
    std::string prefix = "100";
    for (const LeaderboardNotationTypes& row : notations)
        if (row.m_Notation == tag) prefix = row.m_DigitValue;
    // Halves go to the even neighbour.
    const double rounded = std::max(0.0, std::nearbyint(value));
    std::string digits = fmt::format("{:.0f}", rounded);
    // Zeros bring the part before the point to three digits, so values in one band compare
    // correctly: 1234567 shown as "1.23" gives 001234, and 12345678 shown as "12.35" gives 012345.
    if (digits.size() > kNetworthDigits) {
        const std::size_t point = shortForm.find('.');
        if (point == 2) digits.insert(0, "0");
        if (point == 1) digits.insert(0, "00");
        digits.resize(kNetworthDigits);
    } else {
        digits.insert(0, kNetworthDigits - digits.size(), '0');
    }
    std::int64_t result = 0;
    for (const char c : prefix + digits) {
        // Stops before result * 10 + 9 could pass INT64_MAX; a prefix with a non-digit also gives
        // 0.
        if (c < '0' || c > '9' || result > (INT64_MAX - 9) / 10) return 0;
        result = result * 10 + (c - '0');
    }
    return result;
}

}  // namespace Caramora
