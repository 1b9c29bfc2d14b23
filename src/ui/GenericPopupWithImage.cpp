/*
 * Keeps the image object active exactly when its sprite path is not empty.
 */
#include "src/ui/GenericPopupWithImage.h"

namespace Caramora {

void GenericPopupWithImage::LoadSprite(const std::string& path) {
    eng::ui::Image* image = m_PopupImage.Get();
    if (!image) return;
    image->sprite = path;
    image->gameObject().SetActive(!image->sprite.empty());
}

void GenericPopupWithImage::Setup() {
    Popup::Setup();
    // Setup runs while the popup is being opened, before the caller gets it back, so this judges
    // the template's own sprite.
    if (eng::ui::Image* image = m_PopupImage.Get()) image->gameObject().SetActive(!image->sprite.empty());
}

}  // namespace Caramora
