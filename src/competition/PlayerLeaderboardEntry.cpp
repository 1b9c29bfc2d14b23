/*
 * Reads leaderboard rows out of a JSON answer without trusting its shape. A missing or mistyped
 * member becomes an empty string or 0, so one odd field does not cost the row or the list. Values
 * packed into the avatar URL are left there and parsed on each RecordValue call.
 */
#include "src/competition/PlayerLeaderboardEntry.h"

#include <climits>

#include "src/competition/TitleDataNumbers.h"
#include "src/online/AvatarRecord.h"

namespace Caramora {
namespace {

std::string Text(const nlohmann::json& object, const char* key) {
    const auto value = object.find(key);
    return value != object.end() && value->is_string() ? value->get<std::string>() : "";
}

long long Whole(const nlohmann::json& object, const char* key, long long low, long long high) {
    const auto value = object.find(key);
    // A number with a fraction part, even 3.0, is not an integer to the library and gives 0.
    if (value == object.end() || !value->is_number_integer()) return 0;
    const auto number = value->get<long long>();
    // Out-of-range numbers become 0 and are not clamped to the nearest limit.
    return number < low || number > high ? 0 : number;
}

}  // namespace

std::vector<PlayerLeaderboardEntry> PlayerLeaderboardEntry::ListFromJson(const nlohmann::json& answer,
                                                                         std::size_t maxRows) {
    std::vector<PlayerLeaderboardEntry> entries;
    if (!answer.is_object()) return entries;
    const auto rows = answer.find("Leaderboard");
    if (rows == answer.end() || !rows->is_array()) return entries;
    for (const nlohmann::json& row : *rows) {
        // Counts the rows kept, so skipped ones do not use up the limit.
        if (entries.size() >= maxRows) break;
        if (!row.is_object()) continue;
        PlayerLeaderboardEntry entry;
        entry.DisplayName = Text(row, "DisplayName");
        entry.PlayFabId = Text(row, "PlayFabId");
        // The upper limit leaves room for the + 1 that turns a position into a place number.
        entry.Position = static_cast<int>(Whole(row, "Position", 0, INT32_MAX - 1));
        entry.StatValue = Whole(row, "StatValue", INT32_MIN, INT32_MAX);
        if (const auto profile = row.find("Profile"); profile != row.end() && profile->is_object())
            entry.AvatarUrl = Text(*profile, "AvatarUrl");
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<long long> PlayerLeaderboardEntry::RecordValue(const char* key) const {
    const std::string text = AvatarRecord::GetValue(AvatarUrl, key);
    const auto value = TitleDataNumbers::ParseWhole(text);
    // Absent is kept apart from 0, so each caller picks its own default.
    if (!value) return std::nullopt;
    return static_cast<long long>(*value);
}

}  // namespace Caramora
