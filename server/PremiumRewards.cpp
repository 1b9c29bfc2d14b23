#include "server/PremiumRewards.h"

#include <fmt/format.h>

#include "server/ApiError.h"
#include "server/EconomyStore.h"
#include "server/RequestFields.h"

namespace Caramora::Server {

namespace {

constexpr size_t kMaxKindBytes = 16;
constexpr size_t kMaxUidBytes = 128;
const char* const kQuestKind = "Quest";

}  // namespace

std::vector<PremiumRewards::Asked> PremiumRewards::Read(const nlohmann::json& parameter) {
    if (!parameter.is_object()) RequestFields::Fail("FunctionParameter", "An object is required.");
    const RequestFields fields(parameter);
    const nlohmann::json& list = fields.Array("Rewards", kMaxRewardsPerCall);
    std::vector<Asked> asked;
    for (const auto& entry : list) {
        const RequestFields item(entry);
        asked.push_back(
            {item.RequiredString("Kind", kMaxKindBytes), item.RequiredString("Uid", kMaxUidBytes)});
    }
    return asked;
}

std::optional<int64_t> PremiumRewards::Worth(const Asked& reward) const {
    if (reward.kind != kQuestKind) return std::nullopt;
    const auto& table = m_context.config.questPremium;
    const auto it = table.find(reward.uid);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

nlohmann::json PremiumRewards::Grant(const Call& call, const nlohmann::json& parameter) {
    const std::vector<Asked> asked = Read(parameter);
    if (!m_context.config.virtualCurrencies.count(kCurrency))
        throw ApiError("InvalidVirtualCurrency", fmt::format("There is no virtual currency {}.", kCurrency));
    return m_context.db.Write([&](SqlConnection& db) {
        EconomyStore economy(db);
        nlohmann::json granted = nlohmann::json::array();
        nlohmann::json refused = nlohmann::json::array();
        for (const Asked& reward : asked) {
            const std::optional<int64_t> worth = Worth(reward);
            if (!worth) {
                refused.push_back({{"Kind", reward.kind}, {"Uid", reward.uid}, {"Reason", "NoSuchReward"}});
                continue;
            }
            const bool first =
                economy.RecordReward(call.accountId, reward.kind, reward.uid, *worth, call.nowMs);
            if (first) economy.Add(call.accountId, kCurrency, *worth);
            granted.push_back({{"Kind", reward.kind}, {"Uid", reward.uid}, {"Amount", first ? *worth : 0}});
        }
        return nlohmann::json{{"Granted", std::move(granted)},
                              {"Refused", std::move(refused)},
                              {"Balance", economy.Balance(call.accountId, kCurrency).value_or(0)}};
    });
}

}  // namespace Caramora::Server
