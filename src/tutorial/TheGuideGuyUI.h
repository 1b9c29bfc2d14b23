#pragma once
// The guide who speaks the tutorial's lines: a panel with the text, an OK button when the line waits
// for the player to read it (with a darkening layer that keeps the rest of the screen out of reach
// until then), and a full-screen dismissal button that the tutorial does not use.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Caramora {

class TheGuideGuyUI : public eng::Component {
public:
    static constexpr const char* kOkPressed = "GuideGuyDismissal";

    // Set up in the scene.
    eng::Handle<eng::Object> m_panel;
    eng::Handle<eng::ui::Text> m_text;
    eng::Handle<eng::ui::Button> m_okButton;
    eng::Handle<eng::ui::Button> m_dismissalButton;
    eng::Handle<eng::Object> m_darkening;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the panel with the translation of `textKey` (nothing changes when it already shows it).
    void Show(const std::string& textKey, bool withOkButton);
    void Hide();
    void UpdateProperties(const std::string& textKey, bool withOkButton);
    bool IsShown() const;

private:
    void OkPressed();

    std::string m_shownKey;
    bool m_shownOk = false;
    int m_okListener = 0;
};

}  // namespace Caramora
