#pragma once
// One point of a waypoint route: where it is (its scene object) and what agents do there. The type
// agents obey is the one on the point's WaypointNode; a point made from a scene object is Normal.

#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"

namespace Caramora {

class WaypointNode;

class Node {
public:
    enum class WaypointNodeType { None = 0, Start = 1, Normal = 2, Decision = 3, Response = 4, End = 5 };

    Node() = default;
    explicit Node(eng::Object& point);

    WaypointNodeType m_NodeType = WaypointNodeType::Normal;

    // The point's scene object is gone (a route keeps a lost point and sends agents past it).
    bool IsLost() const { return !m_point; }
    eng::Object* Point() const { return m_point.Get(); }
    eng::Vec3 Position() const;
    WaypointNode* Waypoint() const { return m_waypoint.Get(); }
    // The type read from the point's WaypointNode (Normal when it has none).
    WaypointNodeType ObeyedType() const;

private:
    eng::Handle<eng::Object> m_point;
    eng::Handle<WaypointNode> m_waypoint;
};

}  // namespace Caramora
