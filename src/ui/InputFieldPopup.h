#pragma once
// A popup that asks the player to type a line (a display name). The field starts empty the first
// time it takes input, unless it was filled in for the player (the name they have now, to edit); the
// text committed when editing ends is kept for the caller.

#include <string>

#include "engine/ui/InputField.h"
#include "src/ui/Popup.h"

namespace Caramora {

class InputFieldPopup : public Popup<InputFieldPopup> {
public:
    eng::Handle<eng::ui::InputField> m_InputField;
    std::string m_InputtedString;
    bool m_OnOpened = false;

    const std::string& GetInputtedText() const { return m_InputtedString; }
    // How many characters the field takes (the prefab's limit suits a display name).
    void LimitTo(int characters) {
        if (auto* field = m_InputField.Get()) field->characterLimit = characters;
    }
    // Starts the field with `text`, kept when the player only confirms.
    void Prefill(const std::string& text);

    void Setup() override;
    void Update() override;
    void OnDestroy() override;

private:
    int m_endEditListener = 0;
};

}  // namespace Caramora
