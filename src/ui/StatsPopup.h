/*
 * A distinct popup type whose whole behaviour comes from Popup.
 */
#pragma once

#include "src/ui/Popup.h"

namespace Caramora {

class StatsPopup : public Popup<StatsPopup> {};

}  // namespace Caramora
