/*
 * Builds the shared rank table from title data and searches it for the current rank and its
 * neighbours. The threshold lookups first take one player's share off the percentage, while the
 * title lookups use it unchanged. The searches rely on the table running from best rank to worst,
 * that is, with rising thresholds.
 */
#include "src/competition/EfficiencyNetworthTitlePositionController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "src/competition/TitleDataNumbers.h"

namespace Caramora {
namespace {

using Controller = EfficiencyNetworthTitlePositionController;
using Rank = Controller::EfficiencyRankData;
constexpr float kPercent = 100;

}  // namespace

void Controller::BuildRanks(const std::string& titleDataText) {
    m_EfficiencyRanks.clear();
    // The ordered JSON type keeps the ranks in the order of the text, which the searches need.
    // Parsing does not throw; malformed text fails the object test and leaves the table empty.
    const nlohmann::ordered_json ranks = nlohmann::ordered_json::parse(titleDataText, nullptr, false);
    if (!ranks.is_object()) return;
    for (const auto& [title, entry] : ranks.items())
        m_EfficiencyRanks.push_back({title, static_cast<float>(TitleDataNumbers::Real(entry, "value")),
                                     static_cast<int>(TitleDataNumbers::Whole(entry, "trophy"))});
}

float Controller::ThresholdPercentage(float p) {
    // With 4 players one share is 25, so 50 percent becomes 25. The max keeps the divisor at 1 or
    // more.
    return p - kPercent / static_cast<float>(std::max(s_EfficiencyPlayerCount, 1));
}

// The first rank whose threshold the percentage reaches.
const Rank* Controller::Current(float p) {
    // With thresholds 1, 10, 50 and 100, a percentage of 25 finds 50 here, 10 in Next and 100 in
    // Previous.
    for (const Rank& rank : m_EfficiencyRanks)
        if (rank.value >= p) return &rank;
    return nullptr;
}

// The rank just better than the current one: from the worst end, the first below the percentage.
const Rank* Controller::Next(float p) {
    for (auto rank = m_EfficiencyRanks.rbegin(); rank != m_EfficiencyRanks.rend(); ++rank)
        if (rank->value < p) return &*rank;
    return nullptr;
}

// The rank just worse than the current one: the one after the first above the percentage.
const Rank* Controller::Previous(float p) {
    for (std::size_t i = 0; i + 1 < m_EfficiencyRanks.size(); ++i)
        if (m_EfficiencyRanks[i].value > p) {
            const Rank& after = m_EfficiencyRanks[i + 1];
            // A null result makes the callers fall back to the last rank in the table.
            return after.value != 0 ? &after : nullptr;
        }
    return nullptr;
}

float Controller::GetPreviousEfficiencyRank(float p) {
    if (m_EfficiencyRanks.empty()) return 0;
    const Rank* rank = Previous(ThresholdPercentage(p));
    return rank ? rank->value : m_EfficiencyRanks.back().value;
}

std::optional<Rank> Controller::GetCurrentEfficiencyRank(float p) {
    if (m_EfficiencyRanks.empty()) return std::nullopt;
    const Rank* rank = Current(ThresholdPercentage(p));
    // An empty table gives no value, but a percentage beyond the last threshold gives a blank rank
    // with threshold 0.
    return rank ? *rank : Rank{};
}

float Controller::GetNextEfficiencyRank(float p) {
    if (m_EfficiencyRanks.empty()) return 0;
    const Rank* rank = Next(ThresholdPercentage(p));
    // With no better rank, the best rank's own threshold is returned, whereas
    // GetNextEfficiencyTitle returns nothing.
    return rank ? rank->value : m_EfficiencyRanks.front().value;
}

std::optional<std::string> Controller::GetPreviousEfficiencyTitle(float p) {
    if (m_EfficiencyRanks.empty()) return std::nullopt;
    const Rank* rank = Previous(p);
    return rank ? rank->title : m_EfficiencyRanks.back().title;
}

std::optional<std::string> Controller::GetCurrentEfficiencyTitle(float p) {
    const Rank* rank = Current(p);
    return rank ? std::optional<std::string>(rank->title) : std::nullopt;
}

std::optional<std::string> Controller::GetNextEfficiencyTitle(float p) {
    const Rank* rank = Next(p);
    return rank ? std::optional<std::string>(rank->title) : std::nullopt;
}

}  // namespace Caramora
