#pragma once
// The factory building of a factory scene. The first time a factory is shown it builds itself: the
// cut-open model rises out of the ground in the build-up material over four seconds, and a flag in
// the save store (one key per factory) keeps it built. Afterwards the closed model shows, or the
// cut-open one while the camera is zoomed in close enough to look inside.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SessionValue.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Caramora {

class CameraManager;

class FactoryBuildup : public eng::Component {
public:
    // Progress per second of game time: the building rises in 4 seconds.
    static constexpr float kBuildSpeed = 0.25f;
    // The end effect's lifetime; long enough for its burst to be seen.
    static constexpr double kEndEffectSeconds = 3.0;
    // The cut view's surface properties the build-up material takes over.
    static constexpr const char* kEmissionColor = "_EmissionColor";
    static constexpr const char* kGIStrength = "_UV2_GI_Strength";
    static constexpr const char* kAOStrength = "_UV2_AO_Strength";

    // A build-up is running (the tutorial waits for it).
    static inline eng::SessionValue<bool> s_animStarted;

    void Awake() override;
    void Update() override;

    bool IsAnimating() const { return m_animate; }
    // How far the building has risen, 0 to 1; 1 once built.
    float Progress() const { return m_cutoff ? m_cutoff->progress : 1.0f; }

    // Set up in the scene.
    std::string m_profileSaveId;
    eng::Handle<eng::Object> m_factorySolid;
    eng::Handle<eng::Object> m_factoryCutView;
    std::shared_ptr<eng::Material> m_factoryBuildUpMaterial;
    eng::Prefab m_endEffect;
    // Height of the cut view above the building's base: where the rising cut-off ends.
    float m_buildingHeight = 10;

private:
    // Hides what lies above a height that rises from the base to the top of the building.
    struct HeightCutoff {
        float base = 0;
        float height = 0;
        float progress = 0;
        float Level() const { return base + height * progress; }
    };

    void BeginBuildUp();
    void SwapInBuildUpMaterial();
    void FinishBuildUp();
    void ShowInside(bool inside);
    CameraManager* Camera();

    bool m_animate = false;
    std::optional<HeightCutoff> m_cutoff;
    // The cut view's shapes, each with its own material while the build-up material stands in.
    std::vector<eng::Handle<eng::MeshRenderer>> m_renderers;
    std::vector<std::shared_ptr<eng::Material>> m_originalMaterials;
    eng::Handle<CameraManager> m_cameraManager;
};

}  // namespace Caramora
