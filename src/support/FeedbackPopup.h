#pragma once
// The feedback form: what it is about (gameplay, a bug, something else; one at most), how the
// player feels (five faces; one must be picked before the form can be sent) and a message. Sending
// marks the feedback as given, so a feedback quest is achieved at once, and sends the report; a bug
// report carries a copy of the save.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "src/support/FeedbackServices.h"
#include "src/ui/Popup.h"

namespace Caramora {

class FeedbackPopup : public Popup<FeedbackPopup> {
public:
    enum class FeedbackTypes : std::int32_t { Gameplay = 0, Bug = 1, Other = 2, COUNT = 3, None = 4 };
    enum class HappinessTypes : std::int32_t {
        VerySad = 0,
        Sad = 1,
        Neutral = 2,
        Happy = 3,
        VeryHappy = 4,
        COUNT = 5
    };
    static constexpr std::size_t kTypeCount = static_cast<std::size_t>(FeedbackTypes::COUNT);
    static constexpr std::size_t kFaceCount = static_cast<std::size_t>(HappinessTypes::COUNT);

    static const char* TypeName(FeedbackTypes type);
    // Keeps word characters (ASCII letters, digits, "_"), ".", "@" and "-"; drops everything else.
    static std::string CleanInput(const std::string& strIn);

    void Setup() override;
    void OnDestroy() override;

    void InputFieldEndEdit(const std::string& edit);
    void HappinessTogglePressed(int index);
    void FeedbackTypeToggled(int index);
    void OnSubmitButtonPressed();
    void OnCancelButtonPressed();
    void SendFeedback(int happiness_index);
    FeedbackTypes SelectedType() const;

    eng::Handle<eng::ui::InputField> m_feedbackInputField;
    eng::Handle<eng::ui::Button> m_SubmitButton;
    std::array<eng::Handle<eng::ui::Toggle>, kTypeCount> m_feedbackTypeButtons;
    std::array<eng::Handle<eng::ui::Toggle>, kFaceCount> m_HappinessToggles;
    std::string m_feedbackString;
    std::string m_buildString = "-1";
    int m_ToggleIndexSelected = 0;
    FeedbackServices m_services;

private:
    int m_endEditListener = 0;
    std::array<int, kTypeCount> m_typeListeners{};
    std::array<int, kFaceCount> m_faceListeners{};
};

}  // namespace Caramora
