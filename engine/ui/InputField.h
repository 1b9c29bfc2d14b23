#pragma once
// A text entry field, one line or several. Pressing it selects it; while selected it takes typed
// text from the keyboard. Enter ends a one-line edit; leaving the field ends any edit. The text
// label shows the text, the placeholder shows while the text is empty.

#include <string>

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

enum class LineType { SingleLine, MultiLine };

class InputField : public Selectable, public IPointerClickHandler, public ITextEntryHandler {
public:
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;  // 0: no limit; counted in characters, not bytes
    Handle<Text> textComponent;
    Handle<Object> placeholder;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text);
    bool IsFocused() const { return m_focused; }

    void Start() override;
    void OnPointerClick(const PointerEvent&) override {}
    void OnSelect() override;
    void OnDeselect() override;
    void OnText(const std::string& utf8) override;
    // True when the edit is over (one-line fields).
    bool OnEnter() override;
    void OnBackspace() override;

private:
    void Refresh();
    std::string m_text;
    bool m_focused = false;
};

}  // namespace eng::ui
