#pragma once
// A waypoint route: its points in order and the agents travelling it. Agents that run past the end
// start over on a looping route and leave any other; a housekeeping pass tidies the list of agents.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "src/world/Node.h"
#include "src/world/WaypointAgent.h"

namespace Caramora {

class WaypointManager : public eng::Component {
public:
    // Seconds a removal waits before the list of agents is compacted.
    static constexpr double kCleanDelay = 2.5;

    std::vector<Node> waypointNodes;
    int updateIntervalPerSecond = 20;
    float nodeProximityDistance = 0.001f;
    WaypointRotationMode rotationMode = WaypointRotationMode::None;
    float slerpRotationSpeed = 1;
    bool looping = false;

    void Awake() override;
    void Update() override;

    // Puts the object on the route (as a child), at the end of the list or at `index`. False when
    // the object carries no WaypointAgent.
    bool AddEntity(eng::Object& object);
    bool AddEntity(eng::Object& object, int index);
    void RemoveEntity(WaypointAgent& agent);
    // The point at `index`, or the next one when it has lost its scene object; null past the end.
    const Node* GetNodeByIndex(int index) const;
    bool ObjectIsOnNode(const WaypointAgent& agent) const;
    void EnableEntityAtIndex(int index);
    void EnableInactiveEntity();
    void ResetSystem();
    void UpdateIntervalTime();
    int NodeQuantity() const { return static_cast<int>(waypointNodes.size()); }
    int AgentQuantity() const { return static_cast<int>(objectToMove.size()); }
    const std::vector<eng::Handle<WaypointAgent>>& Agents() const { return objectToMove; }
    // One housekeeping pass now (what Update runs once the interval is up).
    void Housekeep();

private:
    WaypointAgent* Join(eng::Object& object);
    void Clean();

    std::vector<eng::Handle<WaypointAgent>> objectToMove;
    float intervalRate = 0;
    bool shouldClean = false;
    bool inRoutine = false;
    float timeSinceLastUpdate = 0;
};

}  // namespace Caramora
