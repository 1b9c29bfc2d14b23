#include "src/ui/Popup.h"

#include "src/audio/AudioManager.h"
#include "src/core/GlobalController.h"
#include "src/ui/MenuManager.h"

namespace Caramora {

void PopupBehaviour::ShowLabel(eng::ui::Text* label, const std::string& text) {
    if (!label) return;
    label->gameObject().SetActive(!text.empty());
    if (!text.empty()) label->text = text;
}

void PopupBehaviour::ShowButton(eng::ui::Button* button, eng::ui::Text* label, const std::string& text) {
    ShowLabel(label, text);
    if (button) button->gameObject().SetActive(!text.empty());
}

void PopupBehaviour::PlayOpenSound() {
    if (AudioManager* audio = GlobalController::AudioManager()) audio->PlaySFXUI(SoundClips::UiMenuOpen);
}

void PopupBehaviour::PlayCloseSound() {
    if (AudioManager* audio = GlobalController::AudioManager()) audio->PlaySFXUI(SoundClips::UiMenuClose);
}

void PopupBehaviour::Close(Menu<>& menu) {
    if (MenuManager* manager = MenuManager::Instance()) manager->CloseMenu(menu);
}

}  // namespace Caramora
