#pragma once
// A message box with a picture; the picture shows only when one is set.

#include <string>

#include "engine/ui/Image.h"
#include "src/ui/Popup.h"

namespace Caramora {

class GenericPopupWithImage : public Popup<GenericPopupWithImage> {
public:
    eng::Handle<eng::ui::Image> m_PopupImage;

    // Shows the sprite at `path` ("Sprites/coin" or just "coin"); an empty path hides the image.
    void LoadSprite(const std::string& path);
    void Setup() override;
};

}  // namespace Caramora
