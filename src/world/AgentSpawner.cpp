#include "src/world/AgentSpawner.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Random.h"
#include "src/world/WaypointManager.h"

namespace Caramora {

void AgentSpawner::Start() {
    m_WaypointManager = gameObject().GetComponent<WaypointManager>();
    if (m_SpawnByDefault && m_agentTemplate) ScheduleNext();
}

void AgentSpawner::ScheduleNext() {
    Invoke(
        "Spawn",
        [this] {
            SpawnNow(m_agentTemplate);
            ++m_spawned;
            if (m_infinite || m_spawned < m_AmountToSpawn) ScheduleNext();
        },
        eng::Random::Scenery().Range(m_SpawnRange[0], m_SpawnRange[1]));
}

eng::Object* AgentSpawner::SpawnNow(const eng::Prefab& agent) {
    WaypointManager* route = m_WaypointManager.Get();
    // Tested before Instantiate, so no agent is created without a route to join.
    if (!agent || !route) return nullptr;
    eng::Object& object = eng::Runtime::Get().Instantiate(agent, nullptr, "Agent");
    object.transform().SetPosition(m_spawnPosition);
    object.transform().SetRotation(m_spawnRotation);
    route->AddEntity(object);
    return &object;
}

}  // namespace Caramora
