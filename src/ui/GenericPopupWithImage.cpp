#include "src/ui/GenericPopupWithImage.h"

namespace Caramora {

void GenericPopupWithImage::LoadSprite(const std::string& path) {
    eng::ui::Image* image = m_PopupImage.Get();
    if (!image) return;
    constexpr std::string_view kFolder = "Sprites/";
    image->sprite = path.starts_with(kFolder) ? path.substr(kFolder.size()) : path;
    image->gameObject().SetActive(!image->sprite.empty());
}

void GenericPopupWithImage::Setup() {
    Popup::Setup();
    if (eng::ui::Image* image = m_PopupImage.Get()) image->gameObject().SetActive(!image->sprite.empty());
}

}  // namespace Caramora
