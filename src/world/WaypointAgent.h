#pragma once
// Something that travels a waypoint route (a car, a truck, a train, a boat): straight from point to
// point at its own speed, turning as the route asks, held at paused decision points and at response
// points until released.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/math/Vec3.h"
#include "src/world/Node.h"

namespace Caramora {

class WaypointManager;

enum class WaypointRotationMode { None = 0, Snap = 1, Slerp = 2 };

class WaypointAgent : public eng::Component {
public:
    // How long an agent stays in the world after it is told to go.
    static constexpr double kDefaultDestroyDelay = 2.5;

    float minAgentSpeed = 10;
    float maxAgentSpeed = 20;

    void Start() override;
    void FixedUpdate() override;

    // Moves on to the next point; past the last one it starts over (looping route) or leaves.
    void FindNewTarget();
    void DestroyAfterDelay(double seconds = kDefaultDestroyDelay);
    // One physics step of `dt` seconds (what FixedUpdate runs).
    void Step(float dt);

    bool GetPausedOnNode() const { return PausedOnNode; }
    bool GetWaitingForResponse() const { return WaitingForResponse; }
    // A vehicle lets its agent go on from a response point.
    void Release();
    float Speed() const { return speed; }
    int CurrentIndex() const { return currentIndex; }
    void SetCurrentIndex(int index) { currentIndex = index; }
    eng::Vec3 DirectionVector() const { return directionVector; }
    const Node& CurrentTarget() const { return m_CurrentNodeTarget; }
    WaypointManager* Route() const { return m_waypointManager.Get(); }

    void SetRoute(WaypointManager* route) { m_waypointManager = route; }
    void SetTarget(const Node& target) { m_CurrentNodeTarget = target; }
    void SetRotationMode(WaypointRotationMode mode) { m_waypointRotationMode = mode; }
    void SetSlerpRotationSpeed(float rate) { m_slerpRotationSpeed = rate; }
    void SetNodeProximityDistance(float distance) { m_nodeProximityDistance = distance; }
    void SetSpeed(float unitsPerSecond) { speed = unitsPerSecond; }

private:
    void MoveTowardsTarget(float dt);
    void ArriveAtTarget();
    void LeaveRoute();

    float speed = 10;
    eng::Handle<WaypointManager> m_waypointManager;
    int currentIndex = 0;
    Node m_CurrentNodeTarget;
    bool PausedOnNode = false;
    bool WaitingForResponse = false;
    eng::Vec3 directionVector{0, 1, 0};
    float m_nodeProximityDistance = 0.1f;
    float m_slerpRotationSpeed = 0.1f;
    WaypointRotationMode m_waypointRotationMode = WaypointRotationMode::None;
};

}  // namespace Caramora
