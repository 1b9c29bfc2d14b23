#pragma once

#include <cstdint>
#include <filesystem>

#include "server/ServerConfig.h"

namespace Caramora::Server {

// The premium currency the game's quests can pay ("HARD" rewards in the "Quests" content table): the
// most a client may grant itself, since a quest reward is the only premium grant the game makes.
class QuestRewards {
public:
    // Fills the client grant caps left at 0 from `questsFile`; with no readable table they stay 0 (no
    // grants at all).
    static void BoundClientGrants(ServerConfig& config, const std::filesystem::path& questsFile);

private:
    struct Premium {
        int64_t largest = 0;
        int64_t total = 0;
    };
    static Premium Read(const std::filesystem::path& questsFile);
};

}  // namespace Caramora::Server
