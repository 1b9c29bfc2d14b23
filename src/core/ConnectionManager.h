#pragma once
// Watches the internet connection: a check every two seconds after the previous one finished, with
// the result class-wide for the store, notifications, leaderboards and the bottom bar.

#include "engine/core/Component.h"
#include "engine/platform/SessionValue.h"
#include "src/core/Delegate.h"

namespace Orlu {

class ConnectionManager : public eng::Component {
public:
    static constexpr float kConnectionTestDelay = 2.0f;
    static constexpr double kConnectionTimeout = 10.0;

    static bool IsConnected() { return m_IsConnected.Get(); }
    static bool PreviouslyConnected() { return m_PreviouslyConnected.Get(); }
    // Whether a check has finished in this run (before that, IsConnected() knows nothing).
    static bool HasChecked() { return m_Checked.Get(); }
    // Told (isConnected, previouslyConnected) after every finished check.
    static MulticastDelegate<bool, bool>& OnConnectionUpdate() { return s_onConnectionUpdate.Get(); }

    void Awake() override;
    void Update() override;
    bool CheckInFlight() const { return m_CheckingConnection; }

private:
    void OnChecked(bool isConnected);

    float m_TimeUntilConnectionCheck = 0;
    bool m_CheckingConnection = false;
    static inline eng::SessionValue<bool> m_IsConnected{false};
    static inline eng::SessionValue<bool> m_PreviouslyConnected{false};
    static inline eng::SessionValue<bool> m_Checked{false};
    static inline eng::SessionValue<MulticastDelegate<bool, bool>> s_onConnectionUpdate;
};

}  // namespace Orlu
