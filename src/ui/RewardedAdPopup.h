#pragma once
// The offer of a reward for watching an advert; a popup with nothing of its own.

#include "src/ui/Popup.h"

namespace Caramora {

class RewardedAdPopup : public Popup<RewardedAdPopup> {};

}  // namespace Caramora
