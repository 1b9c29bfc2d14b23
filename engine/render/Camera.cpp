/*
 * Maps between world and screen for an orthographic camera, from the object's position, its
 * rotated axes and the Screen size. ScreenPointToRay goes through ViewportPointToRay, and
 * WorldToScreenPoint reverses them in x and y. ViewProjection holds the same mapping as a matrix,
 * so a change to the visible width or height must be made in all three formulas.
 */
#include "engine/render/Camera.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"

namespace eng {

Camera* Camera::Main() {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    // Asked every frame: the cameras are few, the tagged objects are found among all objects.
    const auto cameras = rt->FindObjectsOfType<Camera>();
    // Two passes, so that a tagged camera wins over an untagged one found earlier.
    for (Camera* cam : cameras)
        if (cam->IsActiveAndEnabled() && cam->gameObject().Tag() == "MainCamera") return cam;
    for (Camera* cam : cameras)
        if (cam->IsActiveAndEnabled()) return cam;
    return nullptr;
}

Vec3 Camera::Forward() const {
    return transform().Rotation() * Vec3{0, 0, 1};
}
Vec3 Camera::Right() const {
    return transform().Rotation() * Vec3{1, 0, 0};
}
Vec3 Camera::Up() const {
    return transform().Rotation() * Vec3{0, 1, 0};
}
float Camera::Aspect() const {
    return Screen::Aspect();
}

Ray Camera::ViewportPointToRay(Vec2 v) const {
    const float halfHeight = orthographicSize, halfWidth = orthographicSize * Aspect();
    // Viewport 0..1 becomes -1..1 of the half extents: with orthographicSize 40 and aspect 16:9,
    // viewport (1, 0.5) starts about 71.1 units right of the centre and level with it.
    const Vec3 origin = transform().Position() + Right() * ((v.x * 2 - 1) * halfWidth) +
                        Up() * ((v.y * 2 - 1) * halfHeight) + Forward() * nearClipPlane;
    return Ray(origin, Forward());
}

Ray Camera::ScreenPointToRay(Vec2 s) const {
    return ViewportPointToRay(
        {s.x / static_cast<float>(Screen::Width()), s.y / static_cast<float>(Screen::Height())});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 d = world - transform().Position();
    const float halfHeight = orthographicSize, halfWidth = orthographicSize * Aspect();
    const float vx = Vec3::Dot(d, Right()) / halfWidth * 0.5f + 0.5f;
    // A point 20 units above the centre with half height 40 gives 20 / 40 * 0.5 + 0.5 = 0.75,
    // which is pixel 540 of 720.
    const float vy = Vec3::Dot(d, Up()) / halfHeight * 0.5f + 0.5f;
    // The distance counts from the camera's position, not from the near plane where rays start; it
    // is negative behind the camera.
    return {vx * static_cast<float>(Screen::Width()), vy * static_cast<float>(Screen::Height()),
            Vec3::Dot(d, Forward())};
}

Matrix4 Camera::ViewProjection() const {
    const Vec3 r = Right(), u = Up(), f = Forward(), p = transform().Position();
    const float sx = 1 / (orthographicSize * Aspect()), sy = 1 / orthographicSize;
    const float sz = 2 / (farClipPlane - nearClipPlane);
    // Rows: right, up and forward, scaled into clip space; depth runs -1 (near) to 1 (far).
    Matrix4 m;
    const Vec3 rows[3] = {r * sx, u * sy, f * sz};
    // The offsets move the camera to the origin. Depth d becomes (d - near) * sz - 1, so with
    // planes 0.3 and 1000 the first gives -1 and the second 1.
    const float offsets[3] = {-Vec3::Dot(r, p) * sx, -Vec3::Dot(u, p) * sy,
                              -(Vec3::Dot(f, p) + nearClipPlane) * sz - 1};
    for (int row = 0; row < 3; ++row) {
        m.At(row, 0) = rows[row].x;
        m.At(row, 1) = rows[row].y;
        m.At(row, 2) = rows[row].z;
        m.At(row, 3) = offsets[row];
    }
    return m;
}

}  // namespace eng
