#pragma once
// A coloured (optionally sprite) rectangle of the interface; the fill amount drives bars and timers,
// and raycastTarget decides whether it catches touches.

#include <string>

#include "engine/ui/Graphic.h"

namespace eng::ui {

enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
public:
    // A sprite by name from content/Sprites (empty: a plain rectangle).
    std::string sprite;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Keep the sprite's own proportions inside the rectangle.
    bool preserveAspect = false;
};

}  // namespace eng::ui
