#pragma once
// Placement of an object relative to its parent; world values are worked out through the parents.

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace eng {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : m_owner(owner) {}

    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1, 1, 1};

    // The world placement, worked out in one pass up the parents.
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    Pose World() const;
    // This transform's world placement under a parent placed at `parent`.
    Pose Under(const Pose& parent) const {
        return {parent.position + parent.rotation * (localPosition * parent.scale),
                parent.rotation * localRotation, parent.scale * localScale};
    }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    const Transform* ParentTransform() const;
    Object& m_owner;
};

}  // namespace eng
