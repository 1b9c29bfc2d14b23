#include "src/ui/InputFieldPopup.h"

namespace Caramora {

void InputFieldPopup::Setup() {
    Popup::Setup();
    if (auto* field = m_InputField.Get())
        m_endEditListener = field->onEndEdit.AddListener([this](const std::string& text) {
            m_InputtedString = text;
            // Lets Update empty the field again at the next focus; the committed text stays in
            // m_InputtedString.
            m_OnOpened = false;
        });
}

void InputFieldPopup::Prefill(const std::string& text) {
    if (auto* field = m_InputField.Get()) field->SetText(text);
    m_InputtedString = text;
    m_OnOpened = true;
}

void InputFieldPopup::Update() {
    eng::ui::InputField* field = m_InputField.Get();
    if (m_OnOpened || !field || !field->IsFocused()) return;
    field->SetText("");
    m_OnOpened = true;
}

void InputFieldPopup::OnDestroy() {
    // The listener captures this popup, so it must not outlive it.
    if (auto* field = m_InputField.Get()) field->onEndEdit.RemoveListener(m_endEditListener);
    Popup::OnDestroy();
}

}  // namespace Caramora
