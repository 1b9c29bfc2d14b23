#pragma once

#include <nlohmann/json.hpp>

#include "server/ClientApi.h"

namespace Caramora::Server {

// The cloud function that pays premium rewards the client names by what they pay for: the server looks
// the amount up in its own tables and pays each reward once per player, so a client can neither pick the
// amount nor collect twice, and repeating a request whose answer was lost is harmless.
class PremiumRewards {
public:
    static constexpr const char* kFunctionName = "GrantPremiumRewards";
    static constexpr const char* kCurrency = "HC";
    static constexpr size_t kMaxRewardsPerCall = 64;

    explicit PremiumRewards(ServerContext& context) : m_context(context) {}

    // `parameter`: {"Rewards": [{"Kind": "Quest", "Uid": "..."}]}. The function's result:
    // {"Granted": [{"Kind", "Uid", "Amount"}], "Refused": [{"Kind", "Uid", "Reason"}], "Balance"}; a
    // reward paid before is listed as granted with amount 0.
    nlohmann::json Grant(const Call& call, const nlohmann::json& parameter);

private:
    struct Asked {
        std::string kind;
        std::string uid;
    };
    static std::vector<Asked> Read(const nlohmann::json& parameter);
    // The amount the tables give a reward, or absent when they give it none.
    std::optional<int64_t> Worth(const Asked& reward) const;

    ServerContext& m_context;
};

}  // namespace Caramora::Server
