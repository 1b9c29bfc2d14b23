#pragma once
// Pays premium currency as the backend's virtual currency "HC": the backend adds it to the player's
// balance and the wallet shows the balance it answers with. An amount the backend could not take
// yet (no session, a refused or lost call) waits and is sent again once a session is there, so a
// collected reward is never dropped.

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "src/online/PlayFabError.h"

namespace Caramora {

class PremiumCurrencyGrant : public eng::Component {
public:
    static constexpr const char* kCurrencyCode = "HC";
    // A refused call is tried again after this long rather than every frame.
    static constexpr double kRetryDelaySeconds = 10;

    // 0 or less grants nothing.
    void Grant(int amount);
    void Update() override;

    int Pending() const { return m_pending; }
    bool InFlight() const { return m_inFlight > 0; }

private:
    void Send();
    void Granted(int amount, const nlohmann::json& answer);
    void Refused(int amount, const PlayFabError& error);
    static bool IsFinal(const PlayFabError& error);

    int m_pending = 0;
    int m_inFlight = 0;
    double m_retryAt = 0;
};

}  // namespace Caramora
