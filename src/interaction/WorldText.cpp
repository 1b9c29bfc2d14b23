#include "src/interaction/WorldText.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/UiBuilder.h"

namespace Caramora {
namespace {

constexpr eng::Vec2 kLabelSize{260, 48};

eng::Object& CanvasOf(eng::Scene& scene) {
    for (const auto& root : scene.Roots())
        if (root->Name() == WorldText::kCanvasName && !root->IsDestroyed()) return *root;
    eng::Object& canvas = scene.CreateObject(WorldText::kCanvasName);
    UiBuilder::Canvas(canvas, WorldText::kCanvasOrder).GetComponent<eng::ui::Canvas>()->followsWorld = true;
    canvas.AddComponent<eng::ui::RectTransform>().Stretch();
    return canvas;
}

}  // namespace

WorldText& WorldText::Create(eng::Scene& scene, const std::string& name, float fontSize) {
    eng::Object& object = UiBuilder::Node(CanvasOf(scene), name, {0, 0}, {}, kLabelSize);
    // Centred on its point: pivoted at the corner, the label stood off to the point's upper right.
    object.GetComponent<eng::ui::RectTransform>()->pivot = {0.5f, 0.5f};
    auto& text = object.AddComponent<WorldText>();
    text.m_label = &object.AddComponent<eng::ui::Text>();
    text.m_label->fontSize = fontSize;
    return text;
}

eng::Vec3 WorldText::FollowedPoint() const {
    const eng::Object* anchor = m_anchor.Get();
    // The offset applies to the anchor only; the fixed position is used as it stands.
    return anchor ? anchor->transform().Position() + m_offset : m_worldPosition;
}

void WorldText::LateUpdate() {
    const eng::Camera* camera = eng::Camera::Main();
    auto* rect = gameObject().GetComponent<eng::ui::RectTransform>();
    if (!camera || !rect) return;
    const eng::Vec3 screen = camera->WorldToScreenPoint(FollowedPoint());
    const float scale = eng::ui::RectTransform::ScaleOf(gameObject());
    // Screen pixels become canvas units: at a scale of 2, pixel 960 lands at 480.
    rect->anchoredPosition = {screen.x / scale, screen.y / scale};
}

}  // namespace Caramora
