#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "server/ServerConfig.h"

namespace Caramora::Server {

// The premium currency the game's quests pay ("HARD" rewards in the "Quests" content table): what a
// player's named quest reward is worth, and the most a client may grant itself when plain client grants
// are switched on.
class QuestRewards {
public:
    // Each quest's premium reward by its id (the sum of its "HARD" rewards, each truncated as the game
    // pays them); quests that pay none are left out. Empty when the table is missing or unreadable.
    static std::map<std::string, int64_t> PremiumByQuest(const std::filesystem::path& questsFile);
    // Fills `questPremium` from `questsFile`, then the client grant caps left at 0 from it; with no
    // readable table they stay 0 (no grants at all).
    static void Load(ServerConfig& config, const std::filesystem::path& questsFile);
};

}  // namespace Caramora::Server
