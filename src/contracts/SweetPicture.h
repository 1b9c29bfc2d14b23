#pragma once
// A sweet's picture in the contract screens: its icon, tinted by the hue-shift material's colour turned
// by the sweet's hue shift (a share of the colour wheel). The interface renderer draws an image's
// colour, not a material, so the shift lands in the image's colour; that also tints the plain
// rectangle drawn while an icon is missing.

#include <string>

#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "src/data/SweetData.h"

namespace Caramora {

class SweetPicture {
public:
    // Without a material the picture keeps its colour.
    static void Show(eng::ui::Image& picture, const SweetData& sweet, const eng::Material* hueShiftMaterial);
    // `colour` with its hue turned by `turns` of the colour wheel (alpha kept).
    static eng::Color ShiftHue(eng::Color colour, float turns);
};

}  // namespace Caramora
