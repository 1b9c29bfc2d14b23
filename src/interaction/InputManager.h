#pragma once
// Turns the player's touches (or mouse and keys) into camera zoom and movement and into taps on the
// world each frame. Nothing reaches the world while a menu is open or while the pointer is over one
// of the blocking interface images.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/math/Vec3.h"
#include "engine/platform/SessionValue.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace Caramora {

class CameraManager;

class InputManager : public eng::Component {
public:
    static constexpr float m_cameraScrollMod = 500.0f;
    // A one-finger drag moves the view this many units per screen width or height.
    static constexpr float kDragSpeed = 50.0f;
    // A pinch zooms this many units per screen fraction the fingers spread.
    static constexpr float kPinchSpeed = 10.0f;
    // A tap is a touch that begins while the move is shorter than this.
    static constexpr float kTapMoveLimit = 0.01f;

    static inline eng::SessionValue<bool> s_enableInteractions{true};

    std::vector<eng::Handle<eng::ui::Image>> m_blockingImages;
    eng::Handle<eng::ui::GraphicRaycaster> m_blockingRaycaster;

    bool SignificantZoom() const;
    bool SignificantMove() const;
    bool IsTouchControl() const { return m_isTouchControl; }
    void UpdateInputInterface();
    float ZoomAmount() const { return m_zoomAmount; }
    eng::Vec3 MoveAmount() const { return m_moveAmount; }
    bool MovementsBlocked() const { return m_blockMovements; }

    static bool IntersectRaySphere(eng::Vec3 start, eng::Vec3 direction, eng::Vec3 centre, float radius,
                                   float& t);
    void ProcessInteraction(eng::Vec2 screenPosition);

    void Awake() override;
    void Update() override;

private:
    // Raycasts the interface only when a pointer is down or has moved; otherwise the last answer holds.
    bool PointerOverBlockingImage();
    bool RaycastBlockingImages(eng::Vec2 pointer) const;
    void ReadTouches();
    void ReadMouseAndKeys();

    eng::Handle<CameraManager> m_cameraManager;
    bool m_isTouchControl = false;
    eng::Vec2 m_screenResolution{};
    float m_zoomAmount = 0;
    eng::Vec3 m_moveAmount{};
    bool m_blockMovements = false;
    eng::Vec2 m_lastMouse{};
    bool m_blockingChecked = false;
    bool m_overBlockingImage = false;
    eng::Vec2 m_blockingCheckedAt{};
};

}  // namespace Caramora
