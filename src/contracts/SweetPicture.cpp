/*
 * Gives a sweet its own look by setting the image's sprite and then recolouring the shared tint.
 * The colour is split into minimum, chroma and hue, only the hue is turned, and the parts are put
 * together again, so lightness and saturation stay as they were.
 */
#include "src/contracts/SweetPicture.h"

#include <algorithm>
#include <cmath>

namespace Caramora {

void SweetPicture::Show(eng::ui::Image& picture, const SweetData& sweet,
                        const eng::Material* hueShiftMaterial) {
    picture.sprite = sweet.m_iconPath;
    // The shared material is only read, so every picture starts from the same tint.
    if (hueShiftMaterial) picture.color = ShiftHue(hueShiftMaterial->GetColor(), sweet.m_hueShift);
}

eng::Color SweetPicture::ShiftHue(eng::Color colour, float turns) {
    const float max = std::max({colour.r, colour.g, colour.b});
    const float min = std::min({colour.r, colour.g, colour.b});
    const float chroma = max - min;
    if (chroma <= 0) return colour;  // greys have no hue to turn
    float hue = 0;                   // in sixths of a turn
    if (max == colour.r)
        hue = std::fmod((colour.g - colour.b) / chroma + 6.0f, 6.0f);
    else if (max == colour.g)
        hue = (colour.b - colour.r) / chroma + 2.0f;
    else
        hue = (colour.r - colour.g) / chroma + 4.0f;
    // Half a turn takes pure red from hue 0 to 3, where x is 1 and sector 3 gives (0, 1, 1), cyan.
    // A negative turn leaves fmod's result negative, hence the next line.
    hue = std::fmod(hue + turns * 6.0f, 6.0f);
    if (hue < 0) hue += 6.0f;
    const float x = chroma * (1 - std::fabs(std::fmod(hue, 2.0f) - 1));
    // Adding 6 to a tiny negative hue can round to exactly 6, which would index past the table.
    const int sector = std::min(static_cast<int>(hue), 5);
    const float rgb[6][3] = {{chroma, x, 0}, {x, chroma, 0}, {0, chroma, x},
                             {0, x, chroma}, {x, 0, chroma}, {chroma, 0, x}};
    return {rgb[sector][0] + min, rgb[sector][1] + min, rgb[sector][2] + min, colour.a};
}

}  // namespace Caramora
