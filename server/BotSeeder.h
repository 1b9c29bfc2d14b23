#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/BoardIndex.h"
#include "server/Clock.h"
#include "server/Database.h"
#include "server/ServerConfig.h"

namespace Caramora::Server {

// The computer players that keep a young leaderboard from looking empty: one account each, with a
// profile record like a player's, and their values written into every new version of the efficiency
// and trophy statistics. During a competition each bot's efficiency takes a step a minute, a random
// walk seeded by the bot and the version and kept within a quarter of its row's value either way, so
// the board has a race to watch. The race's minutes are those of `raceClock`.
class BotSeeder {
public:
    // The bots of a "Bots" content table when `botsFile` names one that exists, else those of the config.
    BotSeeder(const ServerConfig& config, const std::filesystem::path& botsFile, BoardIndex& boards,
              const Clock& raceClock);

    // Creates the bot accounts that do not exist yet.
    void CreateAccounts(SqlConnection& db, std::string_view identityKey, int64_t nowMs);
    // Writes the bots' values into `version` of `statistic` once (stamped `nowMs`), and moves their
    // efficiency on to the race clock's minute; cheap while neither is due.
    void EnsureSeeded(Database& db, const std::string& statistic, int64_t version, int64_t nowMs);
    static constexpr int64_t kWalkStepMs = 60'000;
    // A bot's efficiency `steps` steps into `version`.
    static int64_t WalkedEfficiency(const BotRow& bot, int64_t version, int64_t steps);

    const std::vector<BotRow>& Rows() const { return m_rows; }
    // Reads the rows of a "Bots" table: an array of objects with a name and values under the usual headers.
    static std::vector<BotRow> ReadTable(const std::filesystem::path& file);

private:
    static std::string AvatarRecord(const BotRow& bot);
    bool NeedsSeeding(const std::string& statistic, int64_t version);
    void Walk(Database& db, const std::string& statistic, int64_t version, int64_t nowMs);

    struct WalkState {
        int64_t version = -1;
        int64_t firstStep = 0;
        int64_t doneStep = 0;
    };

    std::vector<BotRow> m_rows;
    BoardIndex& m_boards;
    const Clock& m_raceClock;
    std::map<std::string, int64_t> m_accountIds;  // bot name -> account
    std::mutex m_mutex;
    std::map<std::string, int64_t> m_seededVersion;  // statistic -> newest version known seeded
    WalkState m_walk;                                // of the efficiency statistic's newest version
};

}  // namespace Caramora::Server
