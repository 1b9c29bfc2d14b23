#pragma once
// A coloured (optionally sprite) rectangle of the interface; the fill amount drives bars and timers,
// and raycastTarget decides whether it catches touches.

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace eng::ui {

// Radial360 shows a pie of the rectangle's inscribed circle, clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    // A sprite by name from content/Sprites (empty: a plain rectangle). Game data names sprites by
    // resource path, with the folder in front ("Sprites/Sweets/TOFFEE" is "Sweets/TOFFEE").
    std::string sprite;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Keep the sprite's own proportions inside the rectangle.
    bool preserveAspect = false;

    // The sprite's name inside content/Sprites.
    static std::string SpriteName(const std::string& nameOrPath) {
        constexpr std::string_view kFolder = "Sprites/";
        return nameOrPath.starts_with(kFolder) ? nameOrPath.substr(kFolder.size()) : nameOrPath;
    }
};

}  // namespace eng::ui
