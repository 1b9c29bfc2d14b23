#include "src/core/ConnectionManager.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "src/core/Web.h"

namespace Orlu {

void ConnectionManager::Awake() {
    if (!gameObject().Parent()) eng::Runtime::Get().DontDestroyOnLoad(gameObject());
}

void ConnectionManager::Update() {
    if (m_CheckingConnection) return;
    m_TimeUntilConnectionCheck -= eng::Time::deltaTime();
    if (m_TimeUntilConnectionCheck > 0) return;
    m_TimeUntilConnectionCheck = kConnectionTestDelay;
    m_CheckingConnection = true;
    // The component may be destroyed during a check; the handle then reads as null, where a
    // captured this would dangle.
    eng::Handle<ConnectionManager> self(this);
    Web::CheckConnection(
        [self](bool isConnected) {
            if (ConnectionManager* watcher = self.Get()) watcher->OnChecked(isConnected);
        },
        kConnectionTimeout);
}

void ConnectionManager::OnChecked(bool isConnected) {
    OnConnectionUpdate().Invoke(isConnected, m_PreviouslyConnected.Get());
    m_CheckingConnection = false;
    m_PreviouslyConnected = isConnected;
    m_IsConnected = isConnected;
    m_Checked = true;
}

}  // namespace Orlu
