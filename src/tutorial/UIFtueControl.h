#pragma once
// A piece of interface the tutorial shows, hides and highlights. Presses of its button tell the
// tutorial which piece was pressed. Without a tutorial (or once it is over) the piece shows as usual.
// A piece that other code switches on and off itself is hidden through its canvas group instead.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "src/tutorial/FtueTypes.h"

namespace Caramora {

class FTUEManager;

class UIFtueControl : public eng::Component {
public:
    // Set up in the scene.
    FtueUiFlags m_uiFlag = FtueUiFlags::None;
    eng::Handle<eng::Object> m_object;
    eng::Handle<eng::ui::CanvasGroup> m_objectCanvasGroup;
    eng::Handle<eng::Object> m_highlight;
    bool m_showOnlyInFtue = false;

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnButtonPressed();

private:
    void Refresh(const FTUEManager* ftue);

    eng::Handle<eng::ui::Button> m_button;
    int m_buttonListener = 0;
    int m_shown = -1;
    int m_highlighted = -1;
};

}  // namespace Caramora
