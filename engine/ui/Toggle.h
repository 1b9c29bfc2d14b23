#pragma once
// An on/off widget: a click flips it; the check graphic shows while on.

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Handle<Object> checkmark;
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return m_isOn; }
    // Tells the listeners only when the value changes, unless silently.
    void SetIsOn(bool on, bool notify = true);

    void Start() override;
    void OnPointerClick(const PointerEvent& e) override;

private:
    bool m_isOn = false;
};

}  // namespace eng::ui
