#pragma once
// The head of the building-upgrade list: the countdown to the next redraw of every quote set, and
// the factory's net worth. Asking the profile for the countdown is what performs a due redraw, so
// quotes only refresh while this header is shown.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Text.h"

namespace Caramora {

class QuoteUpgradeMenuHeader : public eng::Component {
public:
    static constexpr const char* kRefreshKey = "FULLSCREEN_MENU/UPGRADES/QUOTE_REFRESH";
    static constexpr const char* kFactoryValueKey = "FULLSCREEN_MENU/UPGRADES/FACTORY_VALUE";

    void Update() override;

    // "<caption> mm:ss" with whole hours dropped and the seconds truncated.
    static std::string CountdownText(float secondsLeft);

    // Set up in the scene; the factory value text is optional.
    eng::Handle<eng::ui::Text> m_refreshTimerText;
    eng::Handle<eng::ui::Text> m_factoryValueText;
};

}  // namespace Caramora
