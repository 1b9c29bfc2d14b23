#pragma once
// A coloured (optionally sprite) rectangle of the interface; the fill amount drives bars and radial
// timers, and raycastTarget decides whether it catches touches.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace eng::ui {

class Image : public Component {
public:
    Color color{};
    std::string sprite;
    float fillAmount = 1;
    bool raycastTarget = true;
};

}  // namespace eng::ui
