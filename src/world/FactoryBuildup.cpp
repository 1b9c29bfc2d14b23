/*
 * Plays a factory's one-time build-up and afterwards switches between the closed and the cut-open
 * model. Awake checks the saved flag and, if it is unset, BeginBuildUp puts the cut view into the
 * build-up material; Update then raises that material's cut-off height until FinishBuildUp gives
 * the shapes their own materials back. While m_animate is set, Update leaves the choice of model
 * alone, so the cut view that Awake turned on stays up. m_renderers and m_originalMaterials are
 * matched by index and have to stay in step.
 */
#include "src/world/FactoryBuildup.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "src/core/GlobalController.h"
#include "src/core/IntroController.h"
#include "src/interaction/CameraManager.h"
#include "src/persistence/PlayerStorage.h"

namespace Caramora {
namespace {

void CollectRenderers(eng::Object& object, std::vector<eng::Handle<eng::MeshRenderer>>& out) {
    for (eng::MeshRenderer* renderer : object.GetComponents<eng::MeshRenderer>()) out.emplace_back(renderer);
    for (const auto& child : object.Children()) CollectRenderers(*child, out);
}

void SetShown(eng::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void FactoryBuildup::Awake() {
    SetShown(m_factorySolid.Get(), false);
    SetShown(m_factoryCutView.Get(), true);
    s_animStarted = false;
    int built = 0;
    Orlu::PlayerStorage::Get(m_profileSaveId, built, 0);
    if (built != 0) return;
    BeginBuildUp();
}

void FactoryBuildup::BeginBuildUp() {
    m_animate = true;
    // The level starts at the base: with base 2 and height 10, progress 0 gives 2, 0.5 gives 7 and
    // 1 gives 12. This has to be set before SwapInBuildUpMaterial, which reads m_cutoff without a
    // check.
    m_cutoff = HeightCutoff{gameObject().transform().Position().y, m_buildingHeight, 0};
    SwapInBuildUpMaterial();
    // Saved at the start and not at the end, so a build-up that is cut short does not play again.
    Orlu::PlayerStorage::Set(m_profileSaveId, 1);
    if (IntroController* intro = GlobalController::IntroController()) intro->SnapToFactoryFocusPoint();
    if (CameraManager* camera = Camera()) camera->ResetValuesToStart();
    s_animStarted = true;
}

// Every shape of the cut view rises in the one build-up material, which takes over the look of the
// view's first shape (its shell).
void FactoryBuildup::SwapInBuildUpMaterial() {
    eng::Material* buildUp = m_factoryBuildUpMaterial.get();
    eng::Object* cutView = m_factoryCutView.Get();
    // Without the material or the cut view nothing is swapped and both lists stay empty, but the
    // timed build-up still runs to its end.
    if (!buildUp || !cutView) return;
    CollectRenderers(*cutView, m_renderers);
    if (m_renderers.empty()) return;
    if (const eng::Material* shell = m_renderers.front()->sharedMaterial.get()) {
        if (shell->HasProperty(kEmissionColor))
            buildUp->SetColor(kEmissionColor, shell->GetColor(kEmissionColor));
        for (const char* property : {kGIStrength, kAOStrength})
            if (shell->HasProperty(property)) buildUp->SetFloat(property, shell->GetFloat(property));
    }
    // Set before the shapes get the material, so none of them is drawn at a height left from
    // earlier use.
    buildUp->SetFloat(eng::Material::kCutoffHeight, m_cutoff->Level());
    for (const auto& renderer : m_renderers) {
        m_originalMaterials.push_back(renderer->sharedMaterial);
        renderer->sharedMaterial = m_factoryBuildUpMaterial;
    }
}

void FactoryBuildup::Update() {
    if (!m_animate) {
        const CameraManager* camera = Camera();
        ShowInside(camera && camera->ShowFactoryInside());
        return;
    }
    const IntroController* intro = GlobalController::IntroController();
    // Progress stays where it is until the intro camera is ready to watch.
    if (!intro || !intro->IsCameraReady()) return;
    m_cutoff->progress = std::clamp(m_cutoff->progress + eng::Time::deltaTime() * kBuildSpeed, 0.0f, 1.0f);
    if (m_factoryBuildUpMaterial)
        m_factoryBuildUpMaterial->SetFloat(eng::Material::kCutoffHeight, m_cutoff->Level());
    if (m_cutoff->progress >= 1) FinishBuildUp();
}

void FactoryBuildup::FinishBuildUp() {
    if (m_endEffect) {
        eng::Runtime& runtime = eng::Runtime::Get();
        runtime.Destroy(runtime.Instantiate(m_endEffect, &gameObject(), "BuildUpEffect"), kEndEffectSeconds);
    }
    m_animate = false;
    s_animStarted = false;
    // A shape destroyed in the meantime is skipped but still uses up its index, so the others get
    // their own materials back.
    for (std::size_t i = 0; i < m_renderers.size(); ++i)
        if (eng::MeshRenderer* renderer = m_renderers[i].Get())
            renderer->sharedMaterial = m_originalMaterials[i];
    m_renderers.clear();
    m_originalMaterials.clear();
    m_cutoff.reset();
}

void FactoryBuildup::ShowInside(bool inside) {
    SetShown(m_factorySolid.Get(), !inside);
    SetShown(m_factoryCutView.Get(), inside);
}

CameraManager* FactoryBuildup::Camera() {
    if (!m_cameraManager) m_cameraManager = GlobalController::CameraManager();
    return m_cameraManager.Get();
}

}  // namespace Caramora
