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

// Made once: every mesh of every frame asks for it.
const std::string kCutoffHeight = Material::kCutoffHeight;
const std::string kOutline = "_Outline";

// Meshes are found one after another in the order they went live, so neighbours mostly share their
// parents: the chain of placements worked out for the last mesh is kept, and the next one works out
// only the part below what they share.
class WorldPoses {
public:
    Transform::Pose Of(const Object& object) {
        m_path.clear();
        for (const Object* o = &object; o; o = o->Parent()) m_path.push_back(o);
        const std::size_t depth = m_path.size();
        std::size_t shared = 0;
        while (shared < m_chain.size() && shared < depth &&
               m_chain[shared].object == m_path[depth - 1 - shared])
            ++shared;
        m_chain.resize(shared);
        for (std::size_t level = shared; level < depth; ++level) {
            const Object* o = m_path[depth - 1 - level];
            const Transform& t = o->transform();
            m_chain.push_back({o, level == 0 ? Transform::Pose{t.localPosition, t.localRotation, t.localScale}
                                             : t.Under(m_chain[level - 1].pose)});
        }
        return m_chain.back().pose;
    }

private:
    struct Placed {
        const Object* object;
        Transform::Pose pose;
    };
    std::vector<const Object*> m_path;  // from the object up
    std::vector<Placed> m_chain;        // from the root down
};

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
    WorldPoses poses;
    const std::vector<MeshRenderer*> renderers = runtime.FindObjectsOfType<MeshRenderer>();
    view.meshes.reserve(renderers.size());
    for (const MeshRenderer* r : renderers) {
        if (!r->IsActiveAndEnabled() || !camera->DrawsLayer(r->gameObject().Layer())) continue;
        const Transform::Pose pose = poses.Of(r->gameObject());
        const Material* material = r->sharedMaterial.get();
        MeshDraw draw{r->mesh, Matrix4::TRS(pose.position, pose.rotation, pose.scale),
                      material ? material->MainColor() : Color{1, 0, 1, 1}};
        if (material && material->HasCutoffHeight()) draw.cutoffHeight = material->GetFloat(kCutoffHeight);
        view.meshes.push_back(draw);
        if (material && r->outlineOpacity > 0 && material->GetFloat(kOutline) > 0)
            view.meshes.push_back(OutlineHull(draw, *r, pose, camera->Forward()));
    }
    return view;
}

}  // namespace eng
