/*
 * Builds each effect as a named object with primitive shapes as its direct children, all made
 * through one helper. The builders hand back the effect's root so that the caller can tint, move
 * or destroy it, while the burst belongs to the active scene and is removed by a timer.
 */
#include "src/interaction/WorldEffects.h"

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace Caramora {
namespace {

using eng::Primitive;
using eng::Vec3;

// The layer is copied from the effect's root, so a root that needs another layer must have it
// before its pieces are made.
eng::Object& Piece(eng::Object& parent, const std::string& name, Primitive shape, Vec3 at, Vec3 size,
                   eng::Color colour) {
    eng::Object& o = parent.CreateChild(name);
    o.SetLayer(parent.Layer());
    o.transform().localPosition = at;
    o.transform().localScale = size;
    o.AddComponent<eng::MeshRenderer>(shape, eng::Material::Create(name, colour));
    return o;
}

}  // namespace

eng::Object& WorldEffects::Glow(eng::Object& parent) {
    eng::Object& glow = parent.CreateChild("GoldenGlow");
    Piece(glow, "Disc", Primitive::Cylinder, {0, -0.25f, 0}, {1.6f, 0.05f, 1.6f}, kGold);
    return glow;
}

// Offset and size take the same scale, so the proportions hold: at 0.5 a ray is 1.4 long and
// centred 0.7 along the axis.
eng::Object& WorldEffects::Rays(eng::Object& parent, eng::Color colour, float scale) {
    eng::Object& rays = parent.CreateChild("Rays");
    rays.transform().localRotation = eng::Quat::AngleAxis(-90, {1, 0, 0});
    for (int i = 0; i < 4; ++i) {
        // Quarter turns (1.5707963 radians) shifted by 0.4, so the four rays stand at about 0.4,
        // 1.97, 3.54 and 5.11 radians.
        const float angle = static_cast<float>(i) * 1.5707963f + 0.4f;
        // The rays stand along the effect's forward axis, which the turn points up.
        Piece(rays, "Ray" + std::to_string(i), Primitive::Box,
              Vec3{std::cos(angle) * 0.35f, std::sin(angle) * 0.35f, -1.4f} * scale,
              Vec3{0.12f, 0.12f, 2.8f} * scale, colour);
    }
    return rays;
}

eng::Object& WorldEffects::Sparkles(eng::Object& parent, eng::Color colour) {
    eng::Object& sparkles = parent.CreateChild("Sparkles");
    constexpr int kCount = 6;
    for (int i = 0; i < kCount; ++i) {
        // Six balls sit 60 degrees apart; i % 2 alternates their heights between 2.5 and 3.1.
        const float angle = static_cast<float>(i) * 6.2831853f / kCount;
        Piece(sparkles, "Spark" + std::to_string(i), Primitive::Sphere,
              {std::cos(angle) * 1.8f, 2.5f + 0.6f * static_cast<float>(i % 2), std::sin(angle) * 1.8f},
              {0.35f, 0.35f, 0.35f}, colour);
    }
    return sparkles;
}

void WorldEffects::Burst(eng::Vec3 at) {
    eng::Scene* scene = eng::Runtime::Get().Scenes().ActiveScene();
    if (!scene) return;
    eng::Object& burst = scene->CreateObject("GoldBurst");
    burst.transform().localPosition = at;
    constexpr int kBalls = 8;
    for (int i = 0; i < kBalls; ++i) {
        // Eight balls sit 45 degrees apart, and i % 3 repeats the heights 1, 1.5 and 2.
        const float angle = static_cast<float>(i) * 6.2831853f / kBalls;
        Piece(burst, "Ball" + std::to_string(i), Primitive::Sphere,
              {std::cos(angle) * 1.2f, 1 + 0.5f * static_cast<float>(i % 3), std::sin(angle) * 1.2f},
              {0.4f, 0.4f, 0.4f}, kGold);
    }
    eng::Runtime::Get().Destroy(burst, kBurstSeconds);
}

eng::Object& WorldEffects::Arrow(eng::Object& parent) {
    eng::Object& arrow = parent.CreateChild("FtueArrow");
    // The negative height mirrors the cone, turning it upside down.
    Piece(arrow, "Head", Primitive::Cone, {0, 2.2f, 0}, {0.8f, -1.0f, 0.8f}, {1, 0.3f, 0.45f, 1});
    Piece(arrow, "Shaft", Primitive::Box, {0, 3.2f, 0}, {0.3f, 1.2f, 0.3f}, {1, 0.3f, 0.45f, 1});
    return arrow;
}

// Reaches direct children only, which is where Piece puts the shapes; anything nested deeper keeps
// its colour.
void WorldEffects::Tint(eng::Object& effect, eng::Color colour) {
    for (const auto& child : effect.Children())
        if (auto* r = child->GetComponent<eng::MeshRenderer>(); r && r->sharedMaterial)
            r->sharedMaterial->SetColor(colour);
}

}  // namespace Caramora
