/*
 * Holds the popup code that needs no template parameter: filling in labels and buttons, asking
 * whether a popup is open, playing sounds and closing. The layout helpers skip null parts, so a
 * prefab may leave out a label or a button. The remaining calls go through the MenuManager or the
 * AudioManager and do nothing when that is absent.
 */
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

void PopupBehaviour::ShowButtons(eng::ui::Button* confirm, eng::ui::Text* confirmLabel, eng::ui::Button* cancel,
                                  eng::ui::Text* cancelLabel, const PopupArgs& args, float confirmX) {
    // Two buttons that read the same would do the same for the player: one is enough.
    const bool pair = !args.cancelButtonText.empty() && args.cancelButtonText != args.okButtonText;
    // With okButtonText "OK" and cancelButtonText "OK", `pair` is false, so the cancel button gets
    // an empty text and is hidden.
    ShowButton(confirm, confirmLabel, args.okButtonText);
    ShowButton(cancel, cancelLabel, pair ? args.cancelButtonText : std::string());
    if (!confirm) return;
    if (auto* rect = confirm->gameObject().GetComponent<eng::ui::RectTransform>()) {
        // Reads the active flag that ShowButton has just set, so this must follow both calls. The
        // position comes from `confirmX` because a lone button's x is overwritten with 0 and could
        // not be read back later.
        const bool cancelShown = cancel && cancel->gameObject().ActiveSelf();
        rect->anchoredPosition.x = cancelShown ? confirmX : 0;
    }
}

bool PopupBehaviour::PopupShowing() {
    const MenuManager* manager = MenuManager::Instance();
    if (!manager) return false;
    // Stack() lists open menus only, so popups that are still waiting do not count.
    for (const Menu<>* menu : manager->Stack())
        if (menu != nullptr && !manager->IsFullScreenMenu(*menu)) return true;
    return false;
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
