/*
 * Runs a fixed ring of labels, built hidden in Awake. Pop takes the next one and records its
 * start, colour and rise under the same index; Update moves and fades the active labels and hides
 * each when its time is up. A label's active flag is what marks it as in flight.
 */
#include "src/hud/FloatingNumbers.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace Caramora {

void FloatingNumbers::Awake() {
    for (int i = 0; i < kLabels; ++i) {
        eng::Object& object = gameObject().CreateChild("Number" + std::to_string(i));
        auto& rect = object.AddComponent<eng::ui::RectTransform>();
        rect.Place({0, 0}, {}, {360, 44});
        rect.pivot = {0.5f, 0.5f};  // placed by its middle
        auto& text = object.AddComponent<eng::ui::Text>();
        text.fontSize = kFontSize;
        text.wrap = false;
        text.heading = true;
        object.SetActive(false);
        m_labels.emplace_back(&text);
    }
    m_age.assign(kLabels, 0);
    m_start.assign(kLabels, {});
    m_colour.assign(kLabels, {});
    m_rise.assign(kLabels, kRise);
}

void FloatingNumbers::Pop(const std::string& text, const eng::Object& from, eng::Color colour, float rise) {
    if (m_labels.empty()) return;
    const auto i = static_cast<std::size_t>(m_next);
    // Moves on even if the label turns out to be gone, so a lost one can't stall the ring. With
    // eight labels, a ninth pop takes over the first, cutting it short if it is still flying.
    m_next = (m_next + 1) % static_cast<int>(m_labels.size());
    eng::ui::Text* label = m_labels[i].Get();
    if (!label) return;
    label->text = text;
    label->color = colour;
    m_age[i] = 0;
    m_start[i] = eng::ui::RectTransform::RectOf(from).Center();
    // Kept apart from the label, whose alpha Update overwrites on each frame.
    m_colour[i] = colour;
    m_rise[i] = rise;
    label->gameObject().GetComponent<eng::ui::RectTransform>()->anchoredPosition = m_start[i];
    label->gameObject().SetActive(true);
}

int FloatingNumbers::Showing() const {
    int n = 0;
    for (const auto& label : m_labels)
        if (label && label->gameObject().ActiveSelf()) ++n;
    return n;
}

void FloatingNumbers::Update() {
    const float dt = static_cast<float>(eng::Runtime::Get().DeltaTime());
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        eng::ui::Text* label = m_labels[i].Get();
        if (!label || !label->gameObject().ActiveSelf()) continue;
        m_age[i] += dt;
        const float t = m_age[i] / kSeconds;
        if (t >= 1) {
            label->gameObject().SetActive(false);
            continue;
        }
        // Quick to rise, slow to settle; it fades in its last half.
        const float eased = 1 - (1 - t) * (1 - t);
        // Halfway through its time a label has covered three quarters of the way: 67.5 of 90
        // units.
        label->gameObject().GetComponent<eng::ui::RectTransform>()->anchoredPosition =
            m_start[i] + eng::Vec2{0, m_rise[i] * eased};
        label->color = m_colour[i];
        // At t = 0.75 half of the starting alpha is left.
        label->color.a = m_colour[i].a * (t < 0.5f ? 1 : 2 * (1 - t));
    }
}

}  // namespace Caramora
