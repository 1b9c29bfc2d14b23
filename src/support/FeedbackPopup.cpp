#include "src/support/FeedbackPopup.h"

#include "engine/ui/EventSystem.h"
#include "src/support/FeedbackReport.h"

namespace Caramora {

const char* FeedbackPopup::TypeName(FeedbackTypes type) {
    switch (type) {
        case FeedbackTypes::Gameplay:
            return "Gameplay";
        case FeedbackTypes::Bug:
            return "Bug";
        case FeedbackTypes::Other:
            return "Other";
        default:
            return "None";
    }
}

std::string FeedbackPopup::CleanInput(const std::string& strIn) {
    // A plain scan: the pattern it stands for cannot run away, so it needs no time-out.
    std::string out;
    for (const char c : strIn) {
        const bool word =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (word || c == '.' || c == '@' || c == '-') out.push_back(c);
    }
    return out;
}

void FeedbackPopup::Setup() {
    Popup::Setup();
    m_buildString = m_services.buildString;
    if (auto* field = m_feedbackInputField.Get()) {
        m_endEditListener =
            field->onEndEdit.AddListener([this](const std::string& text) { InputFieldEndEdit(text); });
        field->SetText("");
        if (auto* events = eng::ui::EventSystem::Current()) events->SetSelected(&field->gameObject());
    }
    for (std::size_t i = 0; i < kTypeCount; ++i)
        if (auto* toggle = m_feedbackTypeButtons[i].Get()) {
            toggle->SetIsOn(false, false);
            m_typeListeners[i] = toggle->onValueChanged.AddListener(
                [this, i](bool) { FeedbackTypeToggled(static_cast<int>(i)); });
        }
    for (std::size_t i = 0; i < kFaceCount; ++i)
        if (auto* toggle = m_HappinessToggles[i].Get())
            m_faceListeners[i] = toggle->onValueChanged.AddListener(
                [this, i](bool) { HappinessTogglePressed(static_cast<int>(i)); });
    if (auto* submit = m_SubmitButton.Get()) submit->interactable = false;
    // The frame's confirm and cancel buttons are the form's send and cancel.
    OnConfirmCallback = [this] { OnSubmitButtonPressed(); };
}

void FeedbackPopup::OnDestroy() {
    if (auto* field = m_feedbackInputField.Get()) field->onEndEdit.RemoveListener(m_endEditListener);
    for (std::size_t i = 0; i < kTypeCount; ++i)
        if (auto* toggle = m_feedbackTypeButtons[i].Get())
            toggle->onValueChanged.RemoveListener(m_typeListeners[i]);
    for (std::size_t i = 0; i < kFaceCount; ++i)
        if (auto* toggle = m_HappinessToggles[i].Get())
            toggle->onValueChanged.RemoveListener(m_faceListeners[i]);
    Popup::OnDestroy();
}

void FeedbackPopup::InputFieldEndEdit(const std::string& edit) {
    m_feedbackString = edit;
}

void FeedbackPopup::FeedbackTypeToggled(int index) {
    const auto* chosen = m_feedbackTypeButtons.at(static_cast<std::size_t>(index)).Get();
    if (!chosen || !chosen->IsOn()) return;
    for (std::size_t i = 0; i < kTypeCount; ++i)
        if (auto* other = m_feedbackTypeButtons[i].Get(); other && static_cast<int>(i) != index)
            other->SetIsOn(false, false);
}

void FeedbackPopup::HappinessTogglePressed(int index) {
    if (auto* submit = m_SubmitButton.Get()) submit->interactable = true;
    const auto* face = m_HappinessToggles.at(static_cast<std::size_t>(index)).Get();
    if (face && face->IsOn()) m_ToggleIndexSelected = index;
    // The faces are one choice too.
    for (std::size_t i = 0; i < kFaceCount; ++i)
        if (auto* other = m_HappinessToggles[i].Get();
            other && face && face->IsOn() && static_cast<int>(i) != index)
            other->SetIsOn(false, false);
}

FeedbackPopup::FeedbackTypes FeedbackPopup::SelectedType() const {
    for (std::size_t i = 0; i < kTypeCount; ++i)
        if (const auto* toggle = m_feedbackTypeButtons[i].Get(); toggle && toggle->IsOn())
            return static_cast<FeedbackTypes>(i);
    return FeedbackTypes::None;
}

void FeedbackPopup::OnSubmitButtonPressed() {
    // The text still being typed counts, as if editing had ended with the press.
    if (const auto* field = m_feedbackInputField.Get()) m_feedbackString = field->GetText();
    if (m_services.markFeedbackGiven) m_services.markFeedbackGiven();
    SendFeedback(m_ToggleIndexSelected);
}

void FeedbackPopup::OnCancelButtonPressed() {
    OnCancelClicked();
}

void FeedbackPopup::SendFeedback(int happiness_index) {
    FeedbackReport::Send(m_services, TypeName(SelectedType()), happiness_index, m_feedbackString);
}

}  // namespace Caramora
