#pragma once
// Base of every object in the world that responds to a tap: a bounding sphere the tap ray is tested
// against, and one class-wide registry of the live ones in order of creation.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/math/Vec3.h"
#include "engine/platform/SessionValue.h"

namespace Caramora {

struct BoundingSphere {
    eng::Vec3 m_position{};  // offset from the object's position
    float m_radius = 1;
};

class InteractAction : public eng::Component {
public:
    BoundingSphere m_bounds;
    bool m_skipRayCheck = false;

    // The first-time tutorial is running: the objects it needs behave for its lessons.
    static inline eng::SessionValue<bool> s_tutorialRunning{false};

    virtual void OnInteract() = 0;
    // The interactions switch of this kind of object.
    virtual bool InteractionsEnabled() const;
    // Whether a tap that hits this object stops there (worker emotes), rather than going on to the
    // objects behind it.
    virtual bool StopsTap() const { return false; }

    static std::vector<InteractAction*> GetInteractActions();

    void Awake() override;
    void OnDestroy() override;

private:
    static std::vector<eng::Handle<InteractAction>>& Registry();
};

}  // namespace Caramora
