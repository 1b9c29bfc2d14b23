#include "engine/render/SceneView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Ray.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkyGradient.h"

namespace eng {
namespace {

// How much larger than its object an outline at full opacity is.
constexpr float kOutlineGrowth = 0.14f;

// The outline is a larger copy of the mesh set back from the camera: the camera is orthographic,
// so it keeps its size on screen and shows only as a rim around the object.
MeshDraw OutlineHull(const MeshDraw& draw, const MeshRenderer& r, const Transform::Pose& pose, Vec3 forward) {
    const Vec3 scale = pose.scale;
    const float grow = 1 + kOutlineGrowth * r.outlineOpacity;
    const float depth = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    MeshDraw hull = draw;
    hull.model = Matrix4::TRS(pose.position + forward * depth, pose.rotation, scale * grow);
    hull.color = r.outlineColor;
    return hull;
}

}  // namespace

namespace {

// Made once: every mesh of every frame asks for them.
const std::string kColor = Material::kColor;
const std::string kCutoffHeight = Material::kCutoffHeight;
const std::string kOutline = "_Outline";

}  // namespace

SceneView SceneView::Build(const Runtime& runtime, const Camera* camera) {
    SceneView view;
    if (!camera) {
        view.background = Color{0.55f, 0.78f, 0.95f, 1};
        return view;
    }
    view.viewProjection = camera->ViewProjection();
    view.background = camera->backgroundColor;
    view.skyBottom = camera->backgroundColor;
    for (const SkyGradient* sky : runtime.FindObjectsOfType<SkyGradient>()) {
        if (!sky->IsActiveAndEnabled()) continue;
        view.background = sky->topFogColor;
        view.skyBottom = sky->bottomFogColor;
        view.haze = sky->haze;
        break;
    }
    for (const Light* light : runtime.FindObjectsOfType<Light>()) {
        if (!light->IsActiveAndEnabled()) continue;
        view.lightDirection = Normalized(light->Direction());
        view.lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                           light->color.b * light->intensity, 1};
        view.ambient = light->ambient;
        break;
    }
    for (const MeshRenderer* r : runtime.FindObjectsOfType<MeshRenderer>()) {
        if (!r->IsActiveAndEnabled() || !camera->DrawsLayer(r->gameObject().Layer())) continue;
        const Transform::Pose pose = r->transform().World();
        const Material* material = r->sharedMaterial.get();
        MeshDraw draw{r->mesh, Matrix4::TRS(pose.position, pose.rotation, pose.scale),
                      material ? material->GetColor(kColor) : Color{1, 0, 1, 1}};
        if (material && material->HasProperty(kCutoffHeight))
            draw.cutoffHeight = material->GetFloat(kCutoffHeight);
        view.meshes.push_back(draw);
        if (material && r->outlineOpacity > 0 && material->GetFloat(kOutline) > 0)
            view.meshes.push_back(OutlineHull(draw, *r, pose, camera->Forward()));
    }
    return view;
}

}  // namespace eng
