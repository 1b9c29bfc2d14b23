#include "src/competition/PlayerLeaderboardEntry.h"

#include <fmt/format.h>

#include <climits>

#include "engine/platform/Log.h"
#include "src/competition/TitleDataNumbers.h"
#include "src/online/AvatarRecord.h"

namespace Caramora {
namespace {

// A backend's text, cut at `maxBytes` (on a character's start) so that a hostile answer cannot make a row
// arbitrarily costly to hold or to lay out.
std::string Text(const nlohmann::json& object, const char* key, std::size_t maxBytes) {
    const auto value = object.find(key);
    if (value == object.end() || !value->is_string()) return "";
    const auto& text = value->get_ref<const std::string&>();
    if (text.size() <= maxBytes) return text;
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    eng::Log::Warning(fmt::format("Leaderboard: a {} of {} bytes was cut to {}", key, text.size(), cut));
    return text.substr(0, cut);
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
    if (rows->size() > maxRows)
        eng::Log::Warning(fmt::format("Leaderboard: the answer's {} rows beyond the first {} were refused",
                                      rows->size() - maxRows, maxRows));
    for (const nlohmann::json& row : *rows) {
        if (entries.size() >= maxRows) break;
        if (!row.is_object()) continue;
        PlayerLeaderboardEntry entry;
        entry.DisplayName = Text(row, "DisplayName", kMaxNameBytes);
        entry.PlayFabId = Text(row, "PlayFabId", kMaxIdBytes);
        entry.Position = static_cast<int>(Whole(row, "Position", 0, INT32_MAX - 1));
        entry.StatValue = Whole(row, "StatValue", INT32_MIN, INT32_MAX);
        if (const auto profile = row.find("Profile"); profile != row.end() && profile->is_object())
            entry.AvatarUrl = Text(*profile, "AvatarUrl", kMaxAvatarBytes);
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
