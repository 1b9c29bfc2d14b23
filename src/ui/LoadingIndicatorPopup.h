#pragma once
// A popup shown while the game waits (a purchase, a login); the top bar is hidden while it shows.

#include "engine/core/Lifetime.h"
#include "src/ui/Popup.h"
#include "src/ui/UISetTopBarState.h"

namespace Caramora {

class LoadingIndicatorPopup : public Popup<LoadingIndicatorPopup> {
public:
    static constexpr const char* kTopBarName = "TopBarContainer";
    eng::Handle<UISetTopBarState> m_UISetTopBarState;

    // Closes the popup when it is in the menu stack (the wait it stood for is over).
    static void CloseIfOpen();

    void Setup() override;
    void OnDisable() override;
    // It stands for a wait that is not over; closing it would hide that, not end it.
    void OnBackPressed() override {}
};

}  // namespace Caramora
