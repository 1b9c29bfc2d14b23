#include "server/QuestRewards.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace Caramora::Server {

namespace {

constexpr int kRewardSlots = 4;
constexpr size_t kMaxQuestIdBytes = 128;

int64_t PremiumOf(const nlohmann::json& quest) {
    int64_t premium = 0;
    for (int slot = 1; slot <= kRewardSlots; ++slot) {
        const auto type = quest.find(fmt::format("REWARD_{}_TYPE", slot));
        const auto delta = quest.find(fmt::format("REWARD_{}_DELTA", slot));
        if (type == quest.end() || delta == quest.end() || *type != "HARD" || !delta->is_number()) continue;
        // The game truncates each reward to a whole number before paying it.
        const double amount = std::trunc(delta->get<double>());
        if (amount > 0 && amount < INT32_MAX) premium += static_cast<int64_t>(amount);
    }
    return premium;
}

}  // namespace

std::map<std::string, int64_t> QuestRewards::PremiumByQuest(const std::filesystem::path& questsFile) {
    std::map<std::string, int64_t> premium;
    std::ifstream in(questsFile);
    if (questsFile.empty() || !in) return premium;
    const nlohmann::json quests = nlohmann::json::parse(in, nullptr, false);
    if (!quests.is_array()) return premium;
    for (const auto& quest : quests) {
        if (!quest.is_object()) continue;
        const auto id = quest.find("QUEST_ID");
        if (id == quest.end() || !id->is_string() ||
            id->get_ref<const std::string&>().size() > kMaxQuestIdBytes)
            continue;
        if (const int64_t amount = PremiumOf(quest); amount > 0) premium[id->get<std::string>()] += amount;
    }
    return premium;
}

void QuestRewards::Load(ServerConfig& config, const std::filesystem::path& questsFile) {
    config.questPremium = PremiumByQuest(questsFile);
    if (!config.allowClientAddVirtualCurrency) return;
    int64_t largest = 0;
    int64_t total = 0;
    for (const auto& [id, amount] : config.questPremium) {
        largest = std::max(largest, amount);
        total += amount;
    }
    if (config.maxClientAddVirtualCurrency == 0) config.maxClientAddVirtualCurrency = largest;
    if (config.maxClientAddVirtualCurrencyPerPlayer == 0) config.maxClientAddVirtualCurrencyPerPlayer = total;
}

}  // namespace Caramora::Server
