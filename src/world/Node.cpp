/*
 * Reads a route point's position and type from the scene on each call, so changes there take
 * effect at once; a lost object gives the zero vector, a missing WaypointNode gives Normal.
 */
#include "src/world/Node.h"

#include "src/world/WaypointNode.h"

namespace Caramora {

Node::Node(eng::Object& point) : m_point(&point), m_waypoint(point.GetComponent<WaypointNode>()) {}

eng::Vec3 Node::Position() const {
    const eng::Object* point = m_point.Get();
    return point ? point->transform().Position() : eng::Vec3{};
}

Node::WaypointNodeType Node::ObeyedType() const {
    const WaypointNode* waypoint = m_waypoint.Get();
    return waypoint ? waypoint->m_NodeType : WaypointNodeType::Normal;
}

}  // namespace Caramora
