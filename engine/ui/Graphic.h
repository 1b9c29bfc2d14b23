#pragma once
// Base of every drawn interface element: a colour and whether it catches pointer hits. Drawn in the
// rectangle of the object's RectTransform.

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace eng::ui {

class Graphic : public Component {
public:
    Color color{};
    bool raycastTarget = true;
};

}  // namespace eng::ui
