/*
 * Reads quests from their table and works out what they pay. Each row gives one prerequisite, one
 * success condition and two rewards, with the column names built from a prefix. The currency
 * getters then search the rewards by type.
 */
#include "src/data/Quest.h"

#include <nlohmann/json.hpp>

#include "src/data/JsonRow.h"

namespace Caramora {
namespace {

// Absent columns give an Invalid type, a zero delta and an empty extra text.
Quest::Condition ReadCondition(const JsonRow& row, const std::string& prefix) {
    Quest::Condition c;
    c.m_Type = row.Enum(prefix + "_TYPE", Quest::Condition::Type::Invalid);
    c.m_Delta = row.Double(prefix + "_DELTA");
    c.m_Extra = row.TextOrEmpty(prefix + "_EXTRA");
    return c;
}

Quest::Reward ReadReward(const JsonRow& row, int number) {
    const std::string prefix = "REWARD_" + std::to_string(number);
    return {row.Enum(prefix + "_TYPE", Quest::Reward::Type::Invalid), row.Double(prefix + "_DELTA")};
}

}  // namespace

std::vector<Quest> Quest::LoadTable(const nlohmann::json& rows) {
    std::vector<Quest> quests;
    quests.reserve(rows.size());
    for (const nlohmann::json& cells : rows) {
        const JsonRow row(cells);
        Quest q;
        q.m_uid = row.TextOrEmpty("QUEST_ID");
        q.m_questIcon = row.TextOrEmpty("ICON_PATH");
        q.m_preRequisites = {ReadCondition(row, "PRQ_1")};
        q.m_successConditions = {ReadCondition(row, "CONDITION_1")};
        // Both slots are filled even when the row names no reward; an unused one has type Invalid
        // and delta 0.
        q.m_rewards = {ReadReward(row, 1), ReadReward(row, 2)};
        quests.push_back(std::move(q));
    }
    return quests;
}

const Quest::Reward* Quest::FirstReward(Reward::Type type) const {
    // The first match wins, so a second reward of the same type is ignored. The pointer refers
    // into m_rewards and lasts only while that list is unchanged.
    for (const Reward& reward : m_rewards)
        if (reward.m_Type == type) return &reward;
    return nullptr;
}

double Quest::GetSoftCurrencyReward() const {
    const Reward* soft = FirstReward(Reward::Type::SOFT);
    // For soft currency the delta is a multiplier: a base of 100 and a delta of 1.5 pay 150.
    return soft ? m_softCurrencyBase * soft->m_Delta : 0.0;
}

int Quest::GetHardCurrencyReward() const {
    const Reward* hard = FirstReward(Reward::Type::HARD);
    // For hard currency the delta is the amount itself, and the cast drops any fraction: 2.9 pays
    // 2.
    return hard ? static_cast<int>(hard->m_Delta) : 0;
}

}  // namespace Caramora
