#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <vector>

#include "server/ClientApi.h"

namespace Caramora::Server {

// Title data (with the leaderboards' live player counts), user and publisher data, and the server time.
class DataApi {
public:
    explicit DataApi(ServerContext& context) : m_context(context) {}

    void Register(ClientApi& api);

    // The configured title data with the player counts as they stand now; only `keys` when given.
    static nlohmann::json TitleData(const ServerContext& context, SqlConnection& db,
                                    const std::vector<std::string>& keys);
    // Puts the bots into the current versions of the counted leaderboards; call outside any transaction.
    static void SeedCountedBoards(const ServerContext& context);
    // Title data key -> number of players on the leaderboard it counts (current version).
    static std::map<std::string, int64_t> PlayerCounts(const ServerContext& context, SqlConnection& db);
    static nlohmann::json UserData(SqlConnection& db, int64_t accountId, const std::vector<std::string>& keys,
                                   bool publicOnly);

private:
    nlohmann::json GetUserData(const Call& call);
    nlohmann::json UpdateData(const Call& call, int scope);

    ServerContext& m_context;
};

}  // namespace Caramora::Server
