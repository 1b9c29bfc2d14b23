/*
 * Drives the padlock and the button from one flag; a part left unset is skipped.
 */
#include "src/ui/FullscreenTab.h"

#include "engine/core/Object.h"

namespace Caramora {

void FullscreenTab::SetLockStatus(bool locked) {
    if (eng::Object* lock = m_lockImage.Get()) lock->SetActive(locked);
    if (eng::ui::Button* button = m_button.Get()) button->interactable = !locked;
}

}  // namespace Caramora
