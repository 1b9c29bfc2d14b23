#pragma once
// Makes the top bar's contract, settings and exit buttons usable or not (the loading indicator
// switches them off while it waits).

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"

namespace Caramora {

class UISetTopBarState : public eng::Component {
public:
    void SetEnabledState(bool enabled);

    eng::Handle<eng::ui::Button> m_ContractButton;
    eng::Handle<eng::ui::Button> m_ExitButton;
    eng::Handle<eng::ui::Button> m_SettingsButton;
};

}  // namespace Caramora
