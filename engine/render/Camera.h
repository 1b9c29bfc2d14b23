#pragma once
// An orthographic camera: it looks along its object's forward axis (+z of its rotation) and shows
// orthographicSize world units above and below the centre of the screen. Rays through screen
// (pixels from the bottom-left) or viewport (0..1) points start on the near plane and run forward.
// cullingMask picks the layers it draws.

#include "engine/core/Component.h"
#include "engine/physics/Ray.h"
#include "engine/render/Layers.h"
#include "engine/render/Matrix4.h"

namespace eng {

class Camera : public Component {
public:
    float orthographicSize = 40;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int cullingMask = Layers::kEverything;
    Color backgroundColor{0.55f, 0.78f, 0.95f, 1};

    // The camera tagged "MainCamera", else the first switched-on camera; absent when there is none.
    static Camera* Main();

    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;
    float Aspect() const;
    Ray ViewportPointToRay(Vec2 viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const;
    // Screen pixels (x, y) and distance in front of the camera (z).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    bool DrawsLayer(int layer) const { return (cullingMask & Layers::Mask(layer)) != 0; }
    // World to clip space, for the renderer.
    Matrix4 ViewProjection() const;
};

}  // namespace eng
