#pragma once
// One row of a leaderboard answer: who, where (0-based), the statistic's value and the player's
// avatar-URL record (contract, theme, trophies, ban marker).

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Caramora {

struct PlayerLeaderboardEntry {
    std::string DisplayName;
    std::string PlayFabId;
    int Position = 0;
    std::string AvatarUrl;
    long long StatValue = 0;

    // What a row's texts may hold; a longer text is cut (a name is 25 characters at most).
    static constexpr std::size_t kMaxNameBytes = 100;
    static constexpr std::size_t kMaxIdBytes = 64;
    static constexpr std::size_t kMaxAvatarBytes = 2048;

    // The rows of an answer's "Leaderboard" member; rows that are not objects are left out, and at most
    // `maxRows` are read (the rest are refused with a log line).
    static std::vector<PlayerLeaderboardEntry> ListFromJson(const nlohmann::json& answer,
                                                            std::size_t maxRows);
    // A whole-number member of the record; absent when the record has none.
    std::optional<long long> RecordValue(const char* key) const;
};

}  // namespace Caramora
