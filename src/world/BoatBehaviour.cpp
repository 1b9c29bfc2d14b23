#include "src/world/BoatBehaviour.h"

namespace Caramora {

void BoatBehaviour::Update() {
    const WaypointAgent* agent = Agent();
    if (m_FillingUp || !agent || !agent->GetWaitingForResponse()) return;
    m_FillingUp = true;
    Invoke(
        "FillUp",
        [this] {
            SendOn();
            SwapModels();
            m_FillingUp = false;
        },
        kFillUpSpeed);
}

}  // namespace Caramora
