/*
 * Works out the largest single HARD reward and the sum of them all from the quest table, and uses
 * them as the single-grant cap and the per-player cap on what a client may add for itself.
 */
#include "server/QuestRewards.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

namespace Caramora::Server {

namespace {

constexpr int kRewardSlots = 4;

}  // namespace

QuestRewards::Premium QuestRewards::Read(const std::filesystem::path& questsFile) {
    Premium premium;
    std::ifstream in(questsFile);
    if (questsFile.empty() || !in) return premium;
    const nlohmann::json quests = nlohmann::json::parse(in, nullptr, false);
    if (!quests.is_array()) return premium;
    for (const auto& quest : quests) {
        if (!quest.is_object()) continue;
        for (int slot = 1; slot <= kRewardSlots; ++slot) {
            const auto type = quest.find(fmt::format("REWARD_{}_TYPE", slot));
            const auto delta = quest.find(fmt::format("REWARD_{}_DELTA", slot));
            if (type == quest.end() || delta == quest.end() || *type != "HARD" || !delta->is_number_integer())
                continue;
            // A negative delta counts as 0: rewards of 5, 20 and -3 give largest 20 and total 25.
            const int64_t amount = std::max<int64_t>(0, delta->get<int64_t>());
            premium.largest = std::max(premium.largest, amount);
            premium.total += amount;
        }
    }
    return premium;
}

void QuestRewards::BoundClientGrants(ServerConfig& config, const std::filesystem::path& questsFile) {
    // The table is not read when client grants are off or both caps are already set. A cap set in
    // the configuration is kept even when the other one is filled in.
    if (!config.allowClientAddVirtualCurrency ||
        (config.maxClientAddVirtualCurrency > 0 && config.maxClientAddVirtualCurrencyPerPlayer > 0))
        return;
    const Premium premium = Read(questsFile);
    if (config.maxClientAddVirtualCurrency == 0) config.maxClientAddVirtualCurrency = premium.largest;
    if (config.maxClientAddVirtualCurrencyPerPlayer == 0)
        config.maxClientAddVirtualCurrencyPerPlayer = premium.total;
}

}  // namespace Caramora::Server
