#pragma once
// The directional light (the sun): it shines along its object's forward axis. Surfaces facing away
// get the ambient share only.

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace eng {

class Light : public Component {
public:
    Color color{1, 0.97f, 0.9f, 1};
    float intensity = 1;
    float ambient = 0.45f;

    Vec3 Direction() const { return transform().Rotation() * Vec3{0, 0, 1}; }
};

}  // namespace eng
