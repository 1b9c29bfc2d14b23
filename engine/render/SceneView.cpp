#include "engine/render/SceneView.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Ray.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkyGradient.h"

namespace eng {

namespace {

// Made once: every mesh of every frame asks for them.
const std::string kColor = Material::kColor;
const std::string kCutoffHeight = Material::kCutoffHeight;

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
        if (material && material->HasProperty(kCutoffHeight)) draw.cutoffHeight = material->GetFloat(kCutoffHeight);
        view.meshes.push_back(draw);
    }
    return view;
}

}  // namespace eng
