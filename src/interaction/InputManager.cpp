/*
 * Update first decides whether a menu or blocking image holds back input, then lets either the
 * touch reader or the mouse and key reader fill the shared zoom and move amounts, which it hands
 * to the camera manager. A press goes to ProcessInteraction, which tests the camera's ray against
 * the registered actions. A blocked frame returns before the amounts are cleared, so they keep the
 * values of the last unblocked one.
 */
#include "src/interaction/InputManager.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "src/core/GlobalController.h"
#include "src/interaction/CameraManager.h"
#include "src/interaction/InteractAction.h"
#include "src/ui/MenuManager.h"

namespace Caramora {

using eng::Input;
using eng::Key;
using eng::Touch;
using eng::TouchPhase;
using eng::Vec2;
using eng::Vec3;

void InputManager::Awake() {
    GlobalController::Register(*this);
    if (eng::Object* camera = eng::Runtime::Get().Find("CameraManager"))
        m_cameraManager = camera->GetComponent<CameraManager>();
    UpdateInputInterface();
}

void InputManager::UpdateInputInterface() {
    const Input& in = Input::Get();
    // A device that does not report itself as a touch device still counts as one while a finger is
    // down, so this is worked out again each frame.
    m_isTouchControl = in.IsTouchDevice() || in.TouchCount() > 0;
}

bool InputManager::SignificantZoom() const {
    return std::fabs(m_zoomAmount) > 0.1f;
}

bool InputManager::SignificantMove() const {
    return m_moveAmount.Length() > 0.75f;
}

bool InputManager::PointerOverBlockingImage() {
    const Input& in = Input::Get();
    const Vec2 pointer = in.TouchCount() > 0 ? in.Touches().front().position
                         : m_isTouchControl  ? Vec2{}
                                             : in.MousePosition();
    const bool pointerActive = in.TouchCount() > 0 || in.GetMouseButton() || in.GetMouseButtonDown() ||
                               in.GetMouseButtonUp() || in.ScrollWheel() != 0;
    // The cached answer holds only for an idle, unmoved pointer, so an image that appears beneath
    // it is noticed at the next press, scroll or move.
    if (m_blockingChecked && !pointerActive && pointer == m_blockingCheckedAt) return m_overBlockingImage;
    m_blockingChecked = true;
    m_blockingCheckedAt = pointer;
    m_overBlockingImage = RaycastBlockingImages(pointer);
    return m_overBlockingImage;
}

bool InputManager::RaycastBlockingImages(Vec2 pointer) const {
    const eng::ui::GraphicRaycaster* raycaster = m_blockingRaycaster.Get();
    if (!raycaster) return false;
    std::vector<std::pair<eng::ui::Image*, bool>> saved;
    for (const auto& h : m_blockingImages)
        if (eng::ui::Image* image = h.Get()) {
            saved.emplace_back(image, image->raycastTarget);
            // Forced on for this one query and restored below, so the images' own setting still
            // rules the rest of the interface.
            image->raycastTarget = true;
        }
    const bool hit = !raycaster->Raycast(pointer).empty();
    for (auto& [image, was] : saved) image->raycastTarget = was;
    return hit;
}

void InputManager::Update() {
    const MenuManager* menus = MenuManager::Instance();
    m_blockMovements = menus && menus->IsAnyMenuShowing();
    UpdateInputInterface();
    if (m_blockMovements || PointerOverBlockingImage()) return;
    m_zoomAmount = 0;
    m_moveAmount = {};
    m_screenResolution = {static_cast<float>(eng::Screen::Width()),
                          static_cast<float>(eng::Screen::Height())};
    if (m_isTouchControl)
        ReadTouches();
    else
        ReadMouseAndKeys();
    if (CameraManager* camera = m_cameraManager.Get()) {
        camera->Zoom(m_zoomAmount);
        camera->MoveMod(m_moveAmount);
    }
}

void InputManager::ReadTouches() {
    const auto& touches = Input::Get().Touches();
    const Vec2 size = m_screenResolution;
    if (touches.size() == 2 &&
        (touches[0].phase == TouchPhase::Moved || touches[1].phase == TouchPhase::Moved)) {
        const auto fraction = [size](Vec2 p) { return Vec2{p.x / size.x, p.y / size.y}; };
        const Vec2 a = fraction(touches[0].position), b = fraction(touches[1].position);
        const Vec2 aBefore = fraction(touches[0].position - touches[0].deltaPosition);
        const Vec2 bBefore = fraction(touches[1].position - touches[1].deltaPosition);
        // Positive when the fingers spread: going from 0.20 to 0.25 of the screen apart gives 0.05
        // * 10 = 0.5.
        m_zoomAmount = ((a - b).Length() - (aBefore - bBefore).Length()) * kPinchSpeed;
    }
    if (touches.size() != 1) return;
    const Touch& t = touches.front();
    m_moveAmount = {-kDragSpeed * t.deltaPosition.x / size.x, -kDragSpeed * t.deltaPosition.y / size.y, 0};
    // On a screen 1000 pixels wide, 0.2 pixels of sideways movement already reaches the limit, so
    // the touch must begin practically still.
    if (t.phase == TouchPhase::Began && m_moveAmount.Length() < kTapMoveLimit) ProcessInteraction(t.position);
}

void InputManager::ReadMouseAndKeys() {
    const Input& in = Input::Get();
    const Vec2 mouse = in.MousePosition();
    if (in.GetMouseButtonDown()) ProcessInteraction(mouse);
    // Desktop players drag the view with the mouse as they would with one finger.
    if (in.GetMouseButton() && !in.GetMouseButtonDown()) {
        const Vec2 delta = mouse - m_lastMouse;
        // Negated so that the view moves against the drag: 20 pixels right on a 1000-pixel-wide
        // screen gives -1.
        m_moveAmount = {-kDragSpeed * delta.x / m_screenResolution.x,
                        -kDragSpeed * delta.y / m_screenResolution.y, 0};
    }
    m_lastMouse = mouse;
    m_zoomAmount = in.ScrollWheel() * m_cameraScrollMod * eng::Time::smoothDeltaTime();
    const float s = kDragSpeed * eng::Time::smoothDeltaTime();
    // Keys replace the mouse drag on their axis, and the later test wins when opposite keys are
    // held, so A with D moves right.
    if (in.GetKey(Key::A) || in.GetKey(Key::Left)) m_moveAmount.x = -s;
    if (in.GetKey(Key::D) || in.GetKey(Key::Right)) m_moveAmount.x = s;
    if (in.GetKey(Key::W) || in.GetKey(Key::Up)) m_moveAmount.y = s;
    if (in.GetKey(Key::S) || in.GetKey(Key::Down)) m_moveAmount.y = -s;
}

// The direction must have unit length, as the quadratic leaves out its squared length. A sphere of
// radius 1 lying 5 ahead gives b = -5, k = 24 and a discriminant of 1, so t = 4.
bool InputManager::IntersectRaySphere(Vec3 p, Vec3 d, Vec3 c, float r, float& t) {
    t = 0;
    const Vec3 m = p - c;
    const float b = Vec3::Dot(m, d);
    const float k = Vec3::Dot(m, m) - r * r;
    // The start is outside the sphere and the ray heads away from it.
    if (b > 0 && k > 0) return false;
    const float discriminant = b * b - k;
    if (discriminant < 0) return false;
    // A start inside the sphere has its near crossing behind it, so the distance becomes 0.
    t = std::max(0.0f, -b - std::sqrt(discriminant));
    return true;
}

void InputManager::ProcessInteraction(Vec2 screenPosition) {
    const CameraManager* camera = m_cameraManager.Get();
    if (!camera) return;
    const eng::Ray ray = camera->GetCameraRay(screenPosition);
    // Hits are handled in registration order, not nearest first. The list is a copy, so an action
    // registered by OnInteract does not join this tap.
    for (InteractAction* action : InteractAction::GetInteractActions()) {
        if (!action->IsActiveAndEnabled() || action->m_skipRayCheck || !action->InteractionsEnabled())
            continue;
        float t = 0;
        const Vec3 centre = action->transform().Position() + action->m_bounds.m_position;
        if (!IntersectRaySphere(ray.origin, ray.direction, centre, action->m_bounds.m_radius, t)) continue;
        action->OnInteract();
        if (action->StopsTap()) break;
    }
}

}  // namespace Caramora
