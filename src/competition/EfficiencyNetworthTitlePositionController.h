#pragma once
// The efficiency rank table from the title data ("EfficiencyRanks", best rank first): turns the
// player's position as a percentage of the efficiency leaderboard into the rank's title, its
// threshold and its trophy reward, and names the ranks just better and just worse.

#include <optional>
#include <string>
#include <vector>

namespace Caramora {

class EfficiencyNetworthTitlePositionController {
public:
    static constexpr const char* kRanksTitleKey = "EfficiencyRanks";

    struct EfficiencyRankData {
        std::string title;
        float value = 0;  // threshold percentage
        int trophyReward = 0;
        friend bool operator==(const EfficiencyRankData&, const EfficiencyRankData&) = default;
    };

    // Rebuilt from the title data's text each time it arrives (the efficiency manager hears it);
    // empty until then.
    static inline std::vector<EfficiencyRankData> m_EfficiencyRanks;
    // The players on the efficiency leaderboard (never 0): one player's share is taken off the
    // percentage for the threshold lookups.
    static inline int s_EfficiencyPlayerCount = 1;

    static void BuildRanks(const std::string& titleDataText);

    static float GetPreviousEfficiencyRank(float p);
    static std::optional<EfficiencyRankData> GetCurrentEfficiencyRank(float p);
    static float GetNextEfficiencyRank(float p);
    static std::optional<std::string> GetPreviousEfficiencyTitle(float p);
    static std::optional<std::string> GetCurrentEfficiencyTitle(float p);
    static std::optional<std::string> GetNextEfficiencyTitle(float p);

private:
    static float ThresholdPercentage(float p);
    static const EfficiencyRankData* Current(float p);
    static const EfficiencyRankData* Next(float p);
    static const EfficiencyRankData* Previous(float p);
};

}  // namespace Caramora
