#pragma once

#include <nlohmann/json.hpp>

#include "server/ClientApi.h"
#include "server/StatisticStore.h"

namespace Caramora::Server {

// Player statistics, the leaderboards read from them, and the title's cloud functions (the player
// counts, and the premium rewards of PremiumRewards).
class StatisticsApi {
public:
    // Only a reference is kept, so the context has to outlive this object.
    explicit StatisticsApi(ServerContext& context) : m_context(context) {}

    void Register(ClientApi& api);

private:
    // One checked entry of an update call. Its version is the one VersionToWrite settled on, not
    // necessarily one the client sent.
    struct Update {
        std::string name;
        int64_t value;
        int64_t version;
    };
    struct Board {
        std::string name;
        int64_t version;
        int maxResults;
        // Null when the request had none, which shows a different profile than an empty object.
        nlohmann::json constraints;
        // Shared ownership keeps the opened ranks alive until the answer is built.
        std::shared_ptr<const RankedBoard> ranks;
    };

    nlohmann::json UpdateStatistics(const Call& call);
    std::vector<Update> ReadUpdates(const Call& call);
    int64_t VersionToWrite(const std::string& name, const std::optional<int64_t>& asked, int64_t nowMs) const;
    int64_t Aggregate(const std::string& name, std::optional<int64_t> old, int64_t value) const;
    Board ReadBoard(const Call& call);
    nlohmann::json BoardAnswer(const Board& board, const std::vector<LeaderboardRow>& rows,
                               int64_t nowMs) const;
    nlohmann::json GetLeaderboard(const Call& call);
    nlohmann::json GetLeaderboardAroundPlayer(const Call& call);
    nlohmann::json ExecuteCloudScript(const Call& call);
    nlohmann::json PlayerCounts();

    ServerContext& m_context;
};

}  // namespace Caramora::Server
