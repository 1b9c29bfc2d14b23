#pragma once
// Menus whose screens come with later parts of the game: they open, sit on the stack and close like
// any menu, and show only their frame for now.

#include "src/contracts/ContractPopup.h"
#include "src/ui/Popup.h"

namespace Caramora {

class SettingsPopup : public Popup<SettingsPopup> {};
class FeedbackPopup : public Popup<FeedbackPopup> {};
class StatsPopup : public Popup<StatsPopup> {};
class AccidentPopup : public Popup<AccidentPopup> {};

}  // namespace Caramora
