/*
 * Keeps the check object's active state in step with the on/off flag, at start and on each SetIsOn
 * call, and ignores clicks while the widget is not interactable.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Object.h"

namespace eng::ui {

void Toggle::SetIsOn(bool on, bool notify) {
    const bool changed = on != m_isOn;
    m_isOn = on;
    if (Object* check = checkmark.Get()) check->SetActive(on);
    if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::Start() {
    if (Object* check = checkmark.Get()) check->SetActive(m_isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!m_isOn);
}

}  // namespace eng::ui
