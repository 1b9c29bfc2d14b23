#pragma once
// The player's view: zoom (orthographic size) within limits, panning with some inertia, kept inside
// the level's bounds, and whether the view is close enough to show the inside of the factory
// ("FactoryShowingInside" / "FactoryShowingOutside" when that changes). Camera control waits for
// the intro's descent to finish.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/Ray.h"
#include "engine/render/Camera.h"

namespace Caramora {

class CameraManager : public eng::Component {
public:
    // Below this zoom ratio the inside of the factory shows.
    static constexpr float kInsideZoomRatio = 0.3f;
    // The zoom input moves the orthographic size four units per unit.
    static constexpr float kZoomSpeed = 4.0f;
    // Share of each move kept as inertia.
    static constexpr float kInertiaShare = 0.1f;
    // How hard the inertia pulls a view that left the bounds back, per second.
    static constexpr float kBoundsPull = 2.5f;
    // The listener hovers over the middle of the view this high per unit of orthographic size, so
    // zooming out lifts it away from the world's sounds.
    static constexpr float kListenerHeightPerSize = 0.75f;

    eng::Handle<eng::Camera> m_camera;
    eng::Handle<eng::Object> m_audioListener;
    float m_minOrthographicSize = 20;
    float m_maxOrthographicSize = 80;
    eng::Handle<eng::BoxVolume> m_boundsCollider;
    // Where the view's middle meets the ground, for the listener.
    float m_groundHeight = 0;
    bool m_cameraControlEnabled = true;

    eng::Ray GetCameraRay(eng::Vec2 screenPosition) const;
    void Zoom(float amount);
    void MoveMod(eng::Vec3 move);
    void ApplyCameraMovement(eng::Vec3 move);
    bool IsCameraControlEnabled() const { return m_cameraControlEnabled; }
    void SetCameraControlFlag(bool enabled) { m_cameraControlEnabled = enabled; }
    void ForceSetOrtho(float size);
    void ResetValuesToStart();
    float GetOrthoZoomRatio() const;
    bool ShowFactoryInside() const { return GetOrthoZoomRatio() < kInsideZoomRatio; }
    eng::Vec3 LatentMovement() const { return m_latentMovement; }

    void Awake() override;
    void Update() override;

private:
    bool ControlReady() const;
    bool InBounds() const;
    void DampInertia();
    void ReportInside();
    void PlaceListener();

    float m_startOrthographicSize = 0;
    eng::Vec3 m_startCameraLocalPos{};
    eng::Vec3 m_latentMovement{};
    eng::Vec3 m_lastInBoundPos{};
    bool m_factoryInsideWasVisibleLastUpdate = false;
};

}  // namespace Caramora
