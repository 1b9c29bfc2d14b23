#include "src/ui/LoadingIndicatorPopup.h"

namespace Caramora {

void LoadingIndicatorPopup::Setup() {
    Popup::Setup();
    if (eng::Object* bar = eng::Runtime::Get().Find(kTopBarName))
        m_UISetTopBarState = bar->GetComponent<UISetTopBarState>();
    if (auto* state = m_UISetTopBarState.Get()) state->SetEnabledState(false);
}

void LoadingIndicatorPopup::OnDisable() {
    if (auto* state = m_UISetTopBarState.Get()) state->SetEnabledState(true);
}

}  // namespace Caramora
