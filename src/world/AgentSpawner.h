#pragma once
// Feeds agents into the waypoint route on its own object: one every few seconds (a given number, or
// for ever), or a given one at once when the environment sends a vehicle down the route.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/math/Quat.h"
#include "engine/platform/Resources.h"

namespace Caramora {

class WaypointManager;

class AgentSpawner : public eng::Component {
public:
    eng::Prefab m_agentTemplate;
    int m_AmountToSpawn = 1;
    eng::Vec3 m_spawnPosition{};
    eng::Quat m_spawnRotation{};
    bool m_infinite = false;
    bool m_SpawnByDefault = true;
    float m_SpawnRange[2] = {2, 5};

    void Start() override;
    // Creates `agent` at the spawn point and puts it on the route at once.
    eng::Object* SpawnNow(const eng::Prefab& agent);
    int Spawned() const { return m_spawned; }

private:
    void ScheduleNext();

    eng::Handle<WaypointManager> m_WaypointManager;
    int m_spawned = 0;
};

}  // namespace Caramora
