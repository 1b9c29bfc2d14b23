#pragma once
// Clips everything below it in the hierarchy to its rectangle (scroll view viewports).

#include "engine/core/Component.h"

namespace eng::ui {

class RectMask : public Component {};

}  // namespace eng::ui
