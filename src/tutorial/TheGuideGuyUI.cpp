#include "src/tutorial/TheGuideGuyUI.h"

#include "engine/core/Object.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/tutorial/FTUEManager.h"

namespace Caramora {
namespace {

void SetShown(eng::Object* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace

void TheGuideGuyUI::Awake() {
    GlobalController::Register(*this);
}

// The scene sets the parts up after the component is made: they are read from the first frame on.
void TheGuideGuyUI::Start() {
    if (eng::ui::Button* ok = m_okButton.Get())
        m_okListener = ok->onClick.AddListener([this] { OkPressed(); });
    Hide();
}

void TheGuideGuyUI::OnDestroy() {
    if (eng::ui::Button* ok = m_okButton.Get()) ok->onClick.RemoveListener(m_okListener);
}

void TheGuideGuyUI::Show(const std::string& textKey, bool withOkButton) {
    if (IsShown() && textKey == m_shownKey && withOkButton == m_shownOk) return;
    SetShown(m_panel.Get(), true);
    UpdateProperties(textKey, withOkButton);
}

void TheGuideGuyUI::Hide() {
    if (eng::ui::Button* dismissal = m_dismissalButton.Get()) SetShown(&dismissal->gameObject(), false);
    SetShown(m_panel.Get(), false);
    SetShown(m_darkening.Get(), false);
    m_shownKey.clear();
}

bool TheGuideGuyUI::IsShown() const {
    const eng::Object* panel = m_panel.Get();
    return panel && panel->ActiveSelf();
}

void TheGuideGuyUI::UpdateProperties(const std::string& textKey, bool withOkButton) {
    m_shownKey = textKey;
    m_shownOk = withOkButton;
    if (eng::ui::Button* dismissal = m_dismissalButton.Get()) SetShown(&dismissal->gameObject(), false);
    if (eng::ui::Button* ok = m_okButton.Get()) SetShown(&ok->gameObject(), withOkButton);
    SetShown(m_darkening.Get(), withOkButton);
    if (eng::ui::Text* text = m_text.Get()) text->text = Orlu::Utils::TranslationOrKey(textKey);
}

void TheGuideGuyUI::OkPressed() {
    if (FTUEManager* ftue = GlobalController::Get<FTUEManager>()) ftue->NotifyButtonPressed(kOkPressed);
}

}  // namespace Caramora
