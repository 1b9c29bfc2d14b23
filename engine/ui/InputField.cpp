/*
 * Edits a UTF-8 string while the field has focus. Typed text, Backspace and multi-line Enter build
 * a changed copy and hand it to SetText(), the one place that stores the text, updates the label
 * and placeholder and raises onValueChanged.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Object.h"

namespace eng::ui {
namespace {

// Counts the bytes not of the form 10xxxxxx, since each UTF-8 character has exactly one: a
// two-byte accented letter counts as 1.
int CharacterCount(const std::string& utf8) {
    int count = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// Drops the last whole UTF-8 character.
void PopCharacter(std::string& utf8) {
    while (!utf8.empty()) {
        const unsigned char c = static_cast<unsigned char>(utf8.back());
        utf8.pop_back();
        if ((c & 0xC0) != 0x80) return;
    }
}

}  // namespace

void InputField::SetText(const std::string& text) {
    // Setting the same text raises no event, so a listener that writes the value back does not
    // loop.
    if (text == m_text) return;
    m_text = text;
    Refresh();
    onValueChanged.Invoke(m_text);
}

void InputField::Start() {
    Refresh();
}

void InputField::OnSelect() {
    if (IsInteractable()) m_focused = true;
}

void InputField::OnDeselect() {
    if (!m_focused) return;
    // Cleared before the event, so a listener that causes another deselect does not raise
    // onEndEdit twice.
    m_focused = false;
    onEndEdit.Invoke(m_text);
}

void InputField::OnText(const std::string& utf8) {
    if (!m_focused) return;
    std::string next = m_text;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        while (i + len < utf8.size() && (static_cast<unsigned char>(utf8[i + len]) & 0xC0) == 0x80) ++len;
        const std::string ch = utf8.substr(i, len);
        i += len;
        // Control characters are dropped, except a line break in a multi-line field. They are
        // skipped before the limit is checked and use up none of it.
        if (c < 0x20 && !(c == '\n' && lineType == LineType::MultiLine)) continue;
        if (characterLimit > 0 && CharacterCount(next) >= characterLimit) break;
        next += ch;
    }
    SetText(next);
}

bool InputField::OnEnter() {
    if (!m_focused) return false;
    if (lineType == LineType::SingleLine) return true;
    // Goes through OnText() so that the line break counts towards characterLimit.
    OnText("\n");
    return false;
}

void InputField::OnBackspace() {
    if (!m_focused || m_text.empty()) return;
    std::string next = m_text;
    PopCharacter(next);
    SetText(next);
}

void InputField::Refresh() {
    if (Text* label = textComponent.Get()) label->text = m_text;
    if (Object* hint = placeholder.Get()) hint->SetActive(m_text.empty());
}

}  // namespace eng::ui
