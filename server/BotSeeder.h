#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/Database.h"
#include "server/BoardIndex.h"
#include "server/ServerConfig.h"

namespace Caramora::Server {

// The computer players that keep a young leaderboard from looking empty: one account each, with a
// profile record like a player's, and their values written into every new version of the efficiency
// and trophy statistics.
class BotSeeder {
public:
    // The bots of a "Bots" content table when `botsFile` names one that exists, else those of the config.
    BotSeeder(const ServerConfig& config, const std::filesystem::path& botsFile, BoardIndex& boards);

    // Creates the bot accounts that do not exist yet.
    void CreateAccounts(SqliteConnection& db, std::string_view identityKey, int64_t nowMs);
    // Writes the bots' values into `version` of `statistic` once; cheap once that version is seeded.
    void EnsureSeeded(Database& db, const std::string& statistic, int64_t version, int64_t nowMs);

    const std::vector<BotRow>& Rows() const { return m_rows; }
    // Reads the rows of a "Bots" table: an array of objects with a name and values under the usual headers.
    static std::vector<BotRow> ReadTable(const std::filesystem::path& file);

private:
    static std::string AvatarRecord(const BotRow& bot);
    bool NeedsSeeding(const std::string& statistic, int64_t version);

    std::vector<BotRow> m_rows;
    BoardIndex& m_boards;
    std::map<std::string, int64_t> m_accountIds;  // bot name -> account
    std::mutex m_mutex;
    std::map<std::string, int64_t> m_seededVersion;  // statistic -> newest version known seeded
};

}  // namespace Caramora::Server
