/*
 * Turns a pointer position into a value: its share of the slider's width in pixels is mapped onto
 * the range and passed to SetValue, which stores the value and updates the fill before telling the
 * listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

void Slider::SetValue(float value, bool notify) {
    // std::clamp needs ordered bounds, so sorting them lets a slider run backwards, with its
    // minimum above its maximum.
    float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != m_value;
    m_value = v;
    // Refreshed even when the value is unchanged or set silently.
    if (Image* f = fill.Get()) f->fillAmount = NormalizedValue();
    if (changed && notify) onValueChanged.Invoke(v);
}

float Slider::NormalizedValue() const {
    return maxValue == minValue ? 0.0f : (m_value - minValue) / (maxValue - minValue);
}

void Slider::SetFromPointer(Vec2 position) {
    if (!IsInteractable()) return;
    const Rect r = RectTransform::RectOf(gameObject()).Scaled(RectTransform::ScaleOf(gameObject()));
    if (r.width <= 0) return;
    const float t = std::clamp((position.x - r.x) / r.width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    SetFromPointer(e.position);
}

}  // namespace eng::ui
