#pragma once
// A horizontal value between a minimum and a maximum, set by pressing or dragging along it. The fill
// image shows the value as its fill amount.

#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Handle<Image> fill;
    UiEvent<float> onValueChanged;

    float Value() const { return m_value; }
    // Clamped (and rounded with wholeNumbers); listeners hear only real changes, unless silently.
    void SetValue(float value, bool notify = true);
    float NormalizedValue() const;

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    void SetFromPointer(Vec2 position);
    float m_value = 0;
};

}  // namespace eng::ui
