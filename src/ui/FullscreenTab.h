#pragma once
// One tab button of the full-screen menu. While the tutorial locks it, it shows its padlock and
// cannot be pressed.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Caramora {

class FullscreenTab : public eng::Component {
public:
    // Set up in the template.
    eng::Handle<eng::Object> m_lockImage;
    eng::Handle<eng::ui::Button> m_button;
    eng::Handle<eng::ui::Text> m_caption;

    void SetLockStatus(bool locked);
};

}  // namespace Caramora
