#pragma once
// Marks the level's bounds in the scene. Only its box size is kept (for drawing the bounds while
// laying out a scene); the camera uses the box volume on the same object.

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace Caramora {

class LevelBounds : public eng::Component {
public:
    eng::Vec3 m_boxSize{1, 1, 1};
};

}  // namespace Caramora
