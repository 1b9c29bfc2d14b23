#pragma once
// Hit-tests the graphics of the canvas it sits on, front to back.

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiWalk.h"

namespace eng::ui {

class GraphicRaycaster : public Component {
public:
    std::vector<Graphic*> Raycast(Vec2 screenPosition) const;
    // Front to back among `elements`: the graphics that catch a pointer at the position.
    static std::vector<Graphic*> HitsAt(const std::vector<UiElement>& elements, Vec2 screenPosition);
};

}  // namespace eng::ui
