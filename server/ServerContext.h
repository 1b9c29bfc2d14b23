#pragma once

#include <filesystem>

#include "server/BoardIndex.h"
#include "server/Clock.h"
#include "server/Crypto.h"
#include "server/Database.h"
#include "server/ServerConfig.h"
#include "server/StatisticSchedule.h"

namespace Caramora::Server {

class BotSeeder;

// What every endpoint of one running server shares.
struct ServerContext {
    const ServerConfig& config;
    const Clock& clock;
    Database& db;
    BoardIndex& leaderboards;
    const StatisticSchedule& schedule;
    BotSeeder& bots;
    evp_pkey_st* receiptVerifyKey;
    evp_pkey_st* receiptSigningKey;
    std::filesystem::path dataDir;
    const std::string& identityKey;  // seals the login identifiers (see AccountStore)
};

}  // namespace Caramora::Server
