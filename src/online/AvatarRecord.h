#pragma once
// The player's avatar-URL record: a compact JSON object of whole numbers that the game keeps in the
// account's avatar URL so that other players' leaderboards can show the player's contract, theme and
// trophies and hide banned players. Readers look members up by name.

#include <string>

namespace Caramora {

class AvatarRecord {
public:
    static constexpr const char* kNetworthPositionPlayfabKey = "NET_RANK";
    static constexpr const char* kEfficiencyPositionPlayfabKey = "EFF_RANK";
    static constexpr const char* kNetworthValuePlayfabKey = "NET_VAL";
    static constexpr const char* kAverageEfficiencyValuePlayfabKey = "EFF_VALUE";
    static constexpr const char* kContractLevelPlayfabKey = "CON";
    static constexpr const char* kCurrentActiveThemeIndexPlayfabKey = "T_ID";
    static constexpr const char* kTrophyCountPlayfabKey = "T_NUM";
    static constexpr const char* kBannedPlayfabKey = "BAN";

    // What the record publishes, gathered from the leaderboards, the efficiency and the profile.
    struct Values {
        long long networthPosition = 0;
        long long efficiencyPosition = 0;
        long long networthValue = 0;
        long long efficiencyValue = 0;
        long long contractLevel = 0;
        long long themeIndex = 0;
        long long trophyCount = 0;
        long long banned = 0;
    };

    // The eight members in their fixed order, no spaces.
    static std::string Build(const Values& values);
    // The text of member `key` (a number in decimal); empty when the record is empty, not a JSON
    // object, or has no such member.
    static std::string GetValue(const std::string& record, const std::string& key);
    // The record with member `key` set to `value` (a whole number when it reads as one); an empty or
    // unreadable record is returned unchanged.
    static std::string SetValue(const std::string& record, const std::string& key, const std::string& value);
};

}  // namespace Caramora
