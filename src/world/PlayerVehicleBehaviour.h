#pragma once
// What the player's hired vehicles share: the route's response point outside the factory stops them,
// they load there for their fill-up time, change from the empty to the loaded look and are sent on
// along the route.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "src/world/WaypointManager.h"

namespace Caramora {

class PlayerVehicleBehaviour : public eng::Component {
public:
    // Seconds of loading at the factory unless the scene says otherwise.
    float m_fillUpSpeed = 2;
    eng::Handle<eng::Object> m_emptyModel;
    eng::Handle<eng::Object> m_fullModel;

    void Awake() override;
    bool Loaded() const { return m_loaded; }
    bool Loading() const { return m_stoppedOutsideFactory; }

protected:
    WaypointAgent* Agent() const { return m_agent.Get(); }
    // Counts the loading time while the vehicle waits at the factory; true on the frame it is full.
    bool FillUp(float dt);
    void SwapModels();
    void SendOn();

    float m_fillUpTimer = 0;
    bool m_stoppedOutsideFactory = false;

private:
    eng::Handle<WaypointAgent> m_agent;
    bool m_loaded = false;
};

}  // namespace Caramora
