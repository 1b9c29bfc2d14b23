#pragma once
// Shows or hides the two images of a boost's radial timer together.

#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace Caramora {

struct RadialTimerImages {
    static void Show(eng::ui::Image* background, eng::ui::Image* fill, bool shown) {
        for (eng::ui::Image* image : {background, fill})
            if (image) image->gameObject().SetActive(shown);
    }
};

}  // namespace Caramora
