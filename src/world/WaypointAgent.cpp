#include "src/world/WaypointAgent.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Quat.h"
#include "engine/platform/Random.h"
#include "src/world/WaypointManager.h"
#include "src/world/WaypointNode.h"

namespace Caramora {

using Type = Node::WaypointNodeType;

void WaypointAgent::Start() {
    speed = eng::Random::Scenery().Range(minAgentSpeed, maxAgentSpeed);
}

void WaypointAgent::FixedUpdate() {
    Step(eng::Time::fixedDeltaTime());
}

void WaypointAgent::Step(float dt) {
    if (!m_waypointManager || m_CurrentNodeTarget.IsLost()) return;
    if (!PausedOnNode) {
        MoveTowardsTarget(dt);
    } else if (m_CurrentNodeTarget.ObeyedType() == Type::Decision) {
        const WaypointNode* point = m_CurrentNodeTarget.Waypoint();
        // The switch is read again on each step, so the agent sets off once it is flipped. A
        // response point matches neither branch and holds until Release.
        PausedOnNode = point && point->PauseStatus;
        if (!PausedOnNode) {
            FindNewTarget();
            return;
        }
    }
    if (m_waypointManager->ObjectIsOnNode(*this)) ArriveAtTarget();
}

void WaypointAgent::MoveTowardsTarget(float dt) {
    eng::Transform& t = transform();
    const eng::Vec3 position = t.Position();
    const eng::Vec3 offset = m_CurrentNodeTarget.Position() - position;
    const float distance = offset.Length();
    // Already on the point: a division by zero is avoided and directionVector keeps its last
    // value.
    if (distance <= 0) return;
    directionVector = offset * (1.0f / distance);
    // Never past the point: a step longer than the gap would swing the agent back and forth around
    // it without ever coming close enough to count as arrived.
    t.SetPosition(position + directionVector * std::min(distance, dt * speed));
    // Slerp turns by a share of the remaining angle: a 0.02 s step at rate 1 covers 2% of it.
    const eng::Quat look = eng::Quat::LookRotation(directionVector);
    if (m_waypointRotationMode == WaypointRotationMode::Slerp)
        t.SetRotation(eng::Quat::Slerp(t.Rotation(), look, dt * m_slerpRotationSpeed));
    else if (m_waypointRotationMode == WaypointRotationMode::Snap)
        t.SetRotation(look);
}

void WaypointAgent::ArriveAtTarget() {
    switch (m_CurrentNodeTarget.ObeyedType()) {
        case Type::Decision: {
            const WaypointNode* point = m_CurrentNodeTarget.Waypoint();
            PausedOnNode = point && point->PauseStatus;
            if (PausedOnNode) return;
            break;
        }
        case Type::Response:
            PausedOnNode = true;
            WaitingForResponse = true;
            return;
        case Type::End:
            LeaveRoute();
            return;
        default:
            break;
    }
    FindNewTarget();
}

void WaypointAgent::FindNewTarget() {
    WaypointManager* route = m_waypointManager.Get();
    if (!route) return;
    ++currentIndex;
    if (currentIndex < route->NodeQuantity()) {
        if (const Node* next = route->GetNodeByIndex(currentIndex)) m_CurrentNodeTarget = *next;
        return;
    }
    if (route->looping && route->NodeQuantity() > 0) {
        currentIndex = 0;
        if (const Node* first = route->GetNodeByIndex(0)) m_CurrentNodeTarget = *first;
        return;
    }
    LeaveRoute();
}

void WaypointAgent::Release() {
    PausedOnNode = false;
    WaitingForResponse = false;
    FindNewTarget();
}

void WaypointAgent::LeaveRoute() {
    // Off the list first, then the handle is cleared, which makes Step return at once should it
    // still run before the object is gone.
    if (WaypointManager* route = m_waypointManager.Get()) route->RemoveEntity(*this);
    m_waypointManager = nullptr;
    eng::Runtime::Get().Destroy(gameObject());
}

void WaypointAgent::DestroyAfterDelay(double seconds) {
    eng::Runtime::Get().Destroy(gameObject(), seconds);
}

}  // namespace Caramora
