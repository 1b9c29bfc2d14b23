#pragma once
// Menus whose screens come with later parts of the game: they open, sit on the stack and close like
// any menu, and show only their frame for now.

#include "src/ui/Popup.h"

namespace Caramora {

class AccidentPopup : public Popup<AccidentPopup> {};

}  // namespace Caramora
