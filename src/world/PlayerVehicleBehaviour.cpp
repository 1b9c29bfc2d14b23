#include "src/world/PlayerVehicleBehaviour.h"

#include "engine/core/Object.h"

namespace Caramora {

void PlayerVehicleBehaviour::Awake() {
    m_agent = gameObject().GetComponent<WaypointAgent>();
}

bool PlayerVehicleBehaviour::FillUp(float dt) {
    const WaypointAgent* agent = Agent();
    if (!agent) return false;
    if (agent->GetWaitingForResponse()) m_stoppedOutsideFactory = true;
    if (!m_stoppedOutsideFactory) return false;
    m_fillUpTimer += dt;
    if (m_fillUpTimer <= m_fillUpSpeed) return false;
    m_fillUpTimer = 0;
    m_stoppedOutsideFactory = false;
    return true;
}

void PlayerVehicleBehaviour::SwapModels() {
    if (eng::Object* empty = m_emptyModel.Get()) empty->SetActive(false);
    if (eng::Object* full = m_fullModel.Get()) full->SetActive(true);
    m_loaded = true;
}

void PlayerVehicleBehaviour::SendOn() {
    if (WaypointAgent* agent = Agent()) agent->Release();
}

}  // namespace Caramora
