#pragma once
// The scene side of a route point: its type and the pause switch that traffic lights and crossings
// flip (a paused decision point holds the agents that reach it).

#include "engine/core/Component.h"
#include "src/world/Node.h"

namespace Caramora {

class WaypointNode : public eng::Component {
public:
    Node::WaypointNodeType m_NodeType = Node::WaypointNodeType::Normal;
    bool PauseStatus = false;

    void PauseStatusUpdate(bool paused) { PauseStatus = paused; }
};

}  // namespace Caramora
