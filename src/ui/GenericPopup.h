#pragma once
// The message box every subsystem shows the player: a title, a body and one or two buttons.

#include "src/ui/Popup.h"

namespace Caramora {

class GenericPopup : public Popup<GenericPopup> {};

}  // namespace Caramora
