/*
 * Keeps a route's list of agents and answers their questions about its points. Join hands an agent
 * the route, its target and its movement settings; the agent then drives itself and calls back
 * through ObjectIsOnNode, GetNodeByIndex and RemoveEntity. Removal only empties a slot, and
 * housekeeping later schedules one delayed Clean that closes the gaps.
 */
#include "src/world/WaypointManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace Caramora {

void WaypointManager::Awake() {
    UpdateIntervalTime();
}

void WaypointManager::UpdateIntervalTime() {
    const int u = updateIntervalPerSecond;
    // Only 1 gives a wait between passes, of one second. Other values, such as the default 20,
    // give 0 or less, so Update housekeeps on every frame.
    intervalRate = u == -1 || u == 0 || u == 1 ? static_cast<float>(u) : 0.0f;
}

WaypointAgent* WaypointManager::Join(eng::Object& object) {
    auto* agent = object.GetComponent<WaypointAgent>();
    if (!agent) {
        eng::Log::Error("WaypointManager: '" + object.Name() + "' has no WaypointAgent to join the route");
        return nullptr;
    }
    object.SetParent(&gameObject());
    agent->SetRoute(this);
    // The agent's own index is used, so one whose index was set beforehand joins partway along.
    if (const Node* target = GetNodeByIndex(agent->CurrentIndex())) agent->SetTarget(*target);
    agent->SetRotationMode(rotationMode);
    agent->SetNodeProximityDistance(nodeProximityDistance);
    agent->SetSlerpRotationSpeed(slerpRotationSpeed);
    return agent;
}

bool WaypointManager::AddEntity(eng::Object& object) {
    WaypointAgent* agent = Join(object);
    if (agent) objectToMove.emplace_back(agent);
    return agent != nullptr;
}

bool WaypointManager::AddEntity(eng::Object& object, int index) {
    WaypointAgent* agent = Join(object);
    if (!agent) return false;
    // With 3 agents, index 9 becomes 3 and appends, and -2 becomes 0.
    const int at = std::clamp(index, 0, AgentQuantity());
    objectToMove.insert(objectToMove.begin() + at, eng::Handle<WaypointAgent>(agent));
    return true;
}

void WaypointManager::RemoveEntity(WaypointAgent& agent) {
    const auto it = std::find(objectToMove.begin(), objectToMove.end(), &agent);
    if (it == objectToMove.end()) return;
    // The slot stays empty until the next clean-up, so passes over the list keep their places.
    *it = {};
    shouldClean = true;
}

const Node* WaypointManager::GetNodeByIndex(int index) const {
    if (index < 0 || index >= NodeQuantity()) return nullptr;
    const Node& node = waypointNodes[static_cast<std::size_t>(index)];
    if (!node.IsLost()) return &node;
    return index + 1 < NodeQuantity() ? &waypointNodes[static_cast<std::size_t>(index + 1)] : nullptr;
}

bool WaypointManager::ObjectIsOnNode(const WaypointAgent& agent) const {
    const Node& target = agent.CurrentTarget();
    if (target.IsLost()) return false;
    // Strictly less, so a proximity of 0 would never count as arrived.
    return (agent.transform().Position() - target.Position()).Length() < nodeProximityDistance;
}

void WaypointManager::EnableEntityAtIndex(int index) {
    if (index < 0 || index >= AgentQuantity()) return;
    if (WaypointAgent* agent = objectToMove[static_cast<std::size_t>(index)].Get())
        agent->gameObject().SetActive(true);
}

void WaypointManager::EnableInactiveEntity() {
    // Wakes just the first inactive agent in list order, so repeated calls release them one by
    // one.
    for (const auto& handle : objectToMove)
        if (WaypointAgent* agent = handle.Get(); agent && !agent->gameObject().ActiveSelf()) {
            agent->gameObject().SetActive(true);
            return;
        }
}

void WaypointManager::ResetSystem() {
    for (const auto& handle : objectToMove)
        if (WaypointAgent* agent = handle.Get()) eng::Runtime::Get().Destroy(agent->gameObject());
    objectToMove.clear();
    shouldClean = false;
}

void WaypointManager::Update() {
    timeSinceLastUpdate += eng::Time::deltaTime();
    if (timeSinceLastUpdate < intervalRate) return;
    Housekeep();
    timeSinceLastUpdate = 0;
}

void WaypointManager::Housekeep() {
    for (std::size_t i = 0; i < objectToMove.size(); ++i) {
        WaypointAgent* agent = objectToMove[i].Get();
        // Agents still waiting to be enabled are left alone, wherever their index stands.
        if (!agent || !agent->gameObject().ActiveInHierarchy()) continue;
        if (agent->CurrentIndex() < NodeQuantity()) continue;
        if (looping && NodeQuantity() > 0) {
            agent->SetCurrentIndex(0);
            if (const Node* first = GetNodeByIndex(0)) agent->SetTarget(*first);
        } else {
            // This only empties slot i, so the loop's index stays valid.
            RemoveEntity(*agent);
            eng::Runtime::Get().Destroy(agent->gameObject());
        }
    }
    // inRoutine lets one Clean wait at a time; slots emptied during the 2.5 s delay are swept by
    // the same call.
    if (shouldClean && !inRoutine) {
        inRoutine = true;
        Invoke(
            "Clean", [this] { Clean(); }, kCleanDelay);
    }
}

void WaypointManager::Clean() {
    std::erase_if(objectToMove, [](const eng::Handle<WaypointAgent>& h) { return !h; });
    shouldClean = false;
    inRoutine = false;
}

}  // namespace Caramora
