#include "src/interaction/CameraManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Quat.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/IntroController.h"

namespace Caramora {

void CameraManager::Awake() {
    GlobalController::Register(*this);
    if (!m_camera) m_camera = gameObject().GetComponentInChildren<eng::Camera>(true);
    if (eng::Camera* cam = m_camera.Get()) {
        m_startOrthographicSize = cam->orthographicSize;
        m_startCameraLocalPos = cam->transform().localPosition;
        m_lastInBoundPos = cam->transform().Position();
    }
}

eng::Ray CameraManager::GetCameraRay(eng::Vec2 screenPosition) const {
    const eng::Camera* cam = m_camera.Get();
    return cam ? cam->ScreenPointToRay(screenPosition) : eng::Ray();
}

float CameraManager::GetOrthoZoomRatio() const {
    const eng::Camera* cam = m_camera.Get();
    // An empty zoom range would divide by zero; the ratio 1 returned instead counts as fully
    // zoomed out, so ShowFactoryInside is false.
    if (!cam || m_maxOrthographicSize <= m_minOrthographicSize) return 1;
    return (cam->orthographicSize - m_minOrthographicSize) / (m_maxOrthographicSize - m_minOrthographicSize);
}

bool CameraManager::ControlReady() const {
    const IntroController* intro = GlobalController::IntroController();
    return intro && intro->IsCameraReady() && m_cameraControlEnabled;
}

void CameraManager::Zoom(float amount) {
    eng::Camera* cam = m_camera.Get();
    if (!cam || !ControlReady()) return;
    cam->orthographicSize =
        std::clamp(cam->orthographicSize - kZoomSpeed * amount, m_minOrthographicSize, m_maxOrthographicSize);
    PlaceListener();
}

// Over the point the player looks at, not at the camera: the camera stands far back and its height
// changes as the view pans up and down the island, which would leave every sound about as far away.
// The listener faces up the screen, so what lies to the right on screen is heard on the right.
void CameraManager::PlaceListener() {
    eng::Object* listener = m_audioListener.Get();
    const eng::Camera* cam = m_camera.Get();
    if (!listener || !cam) return;
    const eng::Vec3 forward = cam->Forward(), at = cam->transform().Position();
    const eng::Vec3 focus = forward.y < -1e-3f ? at + forward * ((m_groundHeight - at.y) / forward.y) : at;
    eng::Vec3 ahead{forward.x, 0, forward.z};
    if (ahead.Length() < 1e-3f) ahead = {cam->Up().x, 0, cam->Up().z};  // looking straight down
    listener->transform().SetPosition(focus +
                                      eng::Vec3{0, kListenerHeightPerSize * cam->orthographicSize, 0});
    listener->transform().SetRotation(eng::Quat::LookRotation(ahead, {0, 1, 0}));
}

void CameraManager::MoveMod(eng::Vec3 move) {
    ApplyCameraMovement(move);
    m_latentMovement = m_latentMovement + move * kInertiaShare;
}

// A camera outside the volume still counts as in bounds while the ray through the middle of its
// view hits the volume; with no volume or camera there is no limit.
bool CameraManager::InBounds() const {
    const eng::BoxVolume* bounds = m_boundsCollider.Get();
    const eng::Camera* cam = m_camera.Get();
    if (!bounds || !cam) return true;
    return bounds->Contains(cam->transform().Position()) ||
           bounds->Raycast(cam->ViewportPointToRay({0.5f, 0.5f})).has_value();
}

void CameraManager::ApplyCameraMovement(eng::Vec3 move) {
    eng::Camera* cam = m_camera.Get();
    if (!cam || !ControlReady()) return;
    // ForceSetOrtho sets a size without limits; this clamp, reached from Update while control is
    // ready, brings it back into range.
    cam->orthographicSize = std::clamp(cam->orthographicSize, m_minOrthographicSize, m_maxOrthographicSize);
    // Panning slows as the view closes in: at ratio 0.5 a move of 2 becomes 1, and the floor of
    // 0.1 keeps the closest view movable.
    const eng::Vec3 s = move * std::clamp(GetOrthoZoomRatio(), 0.1f, 1.0f);
    eng::Transform& t = cam->transform();
    t.SetPosition(t.Position() + eng::Vec3{0, s.y, 0});
    t.localPosition = t.localPosition + cam->Right() * s.x;
    if (InBounds()) {
        m_lastInBoundPos = t.Position();
        return;
    }
    eng::Vec3 w = t.Position() - m_lastInBoundPos;
    w.x = -w.x;
    if (w == eng::Vec3{}) return;
    // The view is not snapped back: the pull goes into the inertia and acts from later frames, at
    // 0.05 units for a frame of 0.02 seconds.
    m_latentMovement = m_latentMovement - eng::Normalized(w) * (eng::Time::smoothDeltaTime() * kBoundsPull);
}

void CameraManager::DampInertia() {
    // A critically damped step from rest each frame: with a steady frame time x is 0.4 and about 94%
    // of the inertia is left after each frame.
    const float smoothing = 5 * eng::Time::smoothDeltaTime();
    if (smoothing <= 0) return;
    const float x = 2 * eng::Time::deltaTime() / smoothing;
    m_latentMovement = m_latentMovement * ((1 + x) / (1 + x + 0.48f * x * x + 0.235f * x * x * x));
}

void CameraManager::ReportInside() {
    const bool inside = ShowFactoryInside();
    // The flag starts false, so a view that begins outside sends nothing at first.
    if (inside == m_factoryInsideWasVisibleLastUpdate) return;
    m_factoryInsideWasVisibleLastUpdate = inside;
    Orlu::Events::EventManager::Instance().SendEvent(inside ? EventNames::m_FactoryShowingInside
                                                            : EventNames::m_FactoryShowingOutside);
}

void CameraManager::Update() {
    ApplyCameraMovement(m_latentMovement);
    DampInertia();
    ReportInside();
    PlaceListener();
}

void CameraManager::ForceSetOrtho(float size) {
    if (eng::Camera* cam = m_camera.Get()) cam->orthographicSize = size;
}

void CameraManager::ResetValuesToStart() {
    eng::Camera* cam = m_camera.Get();
    if (!cam) return;
    cam->transform().localPosition = m_startCameraLocalPos;
    cam->orthographicSize = m_startOrthographicSize;
}

}  // namespace Caramora
