#include "src/world/FactoryWorkerAI.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/MeshRenderer.h"
#include "src/world/FactoryAIManager.h"

namespace Caramora {

void FactoryWorkerAI::Start() {
    eng::Object* manager = eng::Runtime::Get().Find(FactoryAIManager::kObjectName);
    m_manager = manager ? manager->GetComponent<FactoryAIManager>() : nullptr;
    if (!m_manager) eng::Log::Error("Couldn't find FactoryWorkerAIManager");
    m_agent = gameObject().GetComponent<eng::NavAgent>();
    if (m_agent) m_agent->SetEnabled(true);
    ChooseWaypoint();
    m_state = WorkerStates::eTravellingToWaypoint;
    // Workers start at different points of their rounds so they do not all move together.
    m_timer = eng::Random::Scenery().Range(0.0f, wanderTimer);
}

void FactoryWorkerAI::ChooseWaypoint() {
    FactoryAIManager* manager = m_manager.Get();
    const FactoryWaypointData* waypoint = manager ? manager->GetRandomWaypoint() : nullptr;
    // With no workstation to give, the timer is left alone, so once it has run out Update asks
    // again every frame.
    if (!waypoint) return;
    m_currentWaypoint = *waypoint;
    if (m_agent) m_agent->SetDestination(m_currentWaypoint.m_position);
    m_rotateToWaypoint = true;
    m_timer = 0;
}

void FactoryWorkerAI::Update() {
    const float dt = eng::Time::deltaTime();
    m_timer += dt;
    eng::Transform& t = transform();
    switch (m_state) {
        case WorkerStates::eTravellingToWaypoint:
            // The agent turns the worker towards where it walks.
            if (!m_agent || m_agent->RemainingDistance() < kROTATE_DISTANCE_WAYPOINT_OFFSET)
                m_state = WorkerStates::eArrivedAtWaypoint;
            break;
        case WorkerStates::eArrivedAtWaypoint:
            // Each frame closes a share of the turn that is left: 0.02 s at speed 4 gives 0.08, so
            // the turn starts fast and eases out.
            if (m_rotateToWaypoint)
                t.SetRotation(
                    eng::Quat::Slerp(t.Rotation(), m_currentWaypoint.m_rotation, dt * rotateToWaypointSpeed));
            break;
        default:
            eng::Log::Error("Shouldn't ever get here, the impossible!");
    }
    // The walk counts too: with wanderTimer 8, a walk of 5 seconds leaves 3 at the workstation,
    // and one longer than 8 is broken off for a new choice.
    if (m_timer >= wanderTimer) {
        ChooseWaypoint();
        m_state = WorkerStates::eTravellingToWaypoint;
    }
}

void FactoryWorkerAI::SetupWorker(const std::string& themeUid, int spawnIndex) {
    const ScientistTheme* theme = nullptr;
    for (const ScientistTheme& t : m_scientistThemes) {
        if (eng::Object* parent = t.m_parent.Get()) parent->SetActive(false);
        if (t.m_uid == themeUid) theme = &t;
    }
    eng::Object* holder = theme ? theme->m_parent.Get() : nullptr;
    if (!holder) {
        eng::Log::Error("Scientist Theme Not Found");
        return;
    }
    holder->SetActive(true);
    m_theme = themeUid;
    const int n = holder->ChildCount();
    if (n == 0) return;
    m_variant = spawnIndex > n - 1 ? eng::Random::Scenery().Range(0, n) : spawnIndex;
    for (int i = 0; i < n; ++i) holder->GetChild(i)->SetActive(i == m_variant);
}

}  // namespace Caramora
