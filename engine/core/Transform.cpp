/*
 * Turns local placement into world placement and back by recursing through the parents up to the
 * root. Nothing is cached, so a read reflects a parent's move at once and costs more the deeper
 * the object sits. The setters convert a world value into the parent's space and store just the
 * local field.
 */
#include "engine/core/Transform.h"

#include "engine/core/Object.h"

namespace eng {

const Transform* Transform::ParentTransform() const {
    const Object* parent = m_owner.Parent();
    return parent ? &parent->transform() : nullptr;
}

Transform::Pose Transform::World() const {
    const Transform* p = ParentTransform();
    if (!p) return {localPosition, localRotation, localScale};
    return Under(p->World());
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Pose pose = World();
    return pose.position + pose.rotation * (local * pose.scale);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec3 s = LossyScale();
    const Vec3 v = Rotation().Inverse() * (world - Position());
    // An axis scaled to 0 has lost its coordinate, so 0 is returned for it instead of dividing by
    // zero.
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

Vec3 Transform::Position() const {
    return World().position;
}

Quat Transform::Rotation() const {
    const Transform* p = ParentTransform();
    return p ? p->Rotation() * localRotation : localRotation;
}

Vec3 Transform::LossyScale() const {
    const Transform* p = ParentTransform();
    return p ? p->LossyScale() * localScale : localScale;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = ParentTransform();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(Quat world) {
    const Transform* p = ParentTransform();
    // World is parent * local, so the parent's inverse must multiply from the left; quaternion
    // products do not commute.
    localRotation = p ? p->Rotation().Inverse() * world : world;
}

}  // namespace eng
