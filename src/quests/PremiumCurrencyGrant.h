#pragma once
// Pays premium rewards through the backend: the game names what a reward pays for (a quest) and the
// backend's cloud function "GrantPremiumRewards" pays the amount its own tables give, once per reward
// and player, and answers with the new balance, which the wallet then shows. A reward the backend could
// not take yet (no session, a lost answer, a busy server) waits and is asked for again once a session is
// there; asking twice is harmless, so collected quests are offered again at every start and a reward
// whose answer never came (the game closed first) still arrives.

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "src/online/PlayFabError.h"

namespace Caramora {

class PremiumCurrencyGrant : public eng::Component {
public:
    static constexpr const char* kCurrencyCode = "HC";
    static constexpr const char* kFunctionName = "GrantPremiumRewards";
    static constexpr const char* kQuestKind = "Quest";
    // The backend takes at most this many rewards in one call.
    static constexpr std::size_t kMaxRewardsPerCall = 64;
    // A refused call is tried again after this long rather than every frame.
    static constexpr double kRetryDelaySeconds = 10;

    // Asks for the premium reward of the quest `uid` (an empty uid asks for nothing).
    void GrantQuestReward(const std::string& uid);
    void Update() override;

    std::size_t Pending() const { return m_pending.size(); }
    bool InFlight() const { return !m_inFlight.empty(); }

private:
    void Send();
    void Answered(const nlohmann::json& answer);
    void Failed(const PlayFabError& error);
    static bool IsFinal(const PlayFabError& error);

    std::set<std::string> m_pending;
    std::vector<std::string> m_inFlight;
    double m_retryAt = 0;
};

}  // namespace Caramora
