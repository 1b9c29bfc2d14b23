#pragma once
// A walker that is given a destination and goes there on its own: straight across the ground at its
// speed, turning to face where it walks, and reporting the distance still to go. The factories'
// floors are open, so a straight path is the whole of the path finding they need.

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace eng {

class NavAgent : public Component {
public:
    float speed = 3.5f;
    // Degrees per second the agent turns towards where it walks.
    float angularSpeed = 360;
    // The agent stops this far short of its destination.
    float stoppingDistance = 0;
    bool updateRotation = true;

    void SetDestination(Vec3 destination);
    Vec3 Destination() const { return m_destination; }
    bool HasPath() const { return m_hasPath; }
    // Distance left along the path; 0 without one.
    float RemainingDistance() const;
    void Stop() { m_hasPath = false; }

    // Walks `dt` seconds; the engine calls it every frame through Update.
    void Advance(float dt);
    void Update() override;

private:
    Vec3 m_destination{};
    bool m_hasPath = false;
};

}  // namespace eng
