/*
 * A popup type that adds nothing to what Popup gives it.
 */
#pragma once

#include "src/ui/Popup.h"

namespace Caramora {

class SettingsPopup : public Popup<SettingsPopup> {};

}  // namespace Caramora
