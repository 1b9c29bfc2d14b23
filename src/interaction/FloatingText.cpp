/*
 * Creates a world label that rises and fades, by putting a FloatingText beside a new WorldText on
 * one object. Show books the object's destruction as soon as it is made, so Update only moves and
 * recolours the label.
 */
#include "src/interaction/FloatingText.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "src/interaction/WorldText.h"

namespace Caramora {
namespace {

constexpr float kFontSize = 30;

}  // namespace

void FloatingText::Show(eng::Vec3 at, const std::string& text, eng::Color colour, float seconds) {
    eng::Scene* scene = eng::Runtime::Get().Scenes().ActiveScene();
    if (!scene) return;
    WorldText& label = WorldText::Create(*scene, "FloatingText", kFontSize);
    label.m_worldPosition = at;
    label.Label().text = text;
    label.Label().color = colour;
    auto& floating = label.gameObject().AddComponent<FloatingText>();
    floating.m_text = &label;
    floating.m_colour = colour;
    floating.m_lifetime = seconds;
    eng::Runtime::Get().Destroy(label.gameObject(), seconds);
}

void FloatingText::Update() {
    const float dt = eng::Time::deltaTime();
    m_age += dt;
    m_text->m_worldPosition.y += kRiseSpeed * dt;
    // Fully shown for the first half of its life, then it fades.
    const float fade = 1 - (m_age / m_lifetime - 0.5f) * 2;
    // In a two-second life, age 1.5 gives 1 - (0.75 - 0.5) * 2 = 0.5. Before half time the value
    // is above 1 and is held there.
    m_colour.a = fade < 1 ? (fade > 0 ? fade : 0) : 1;
    m_text->Label().color = m_colour;
}

}  // namespace Caramora
