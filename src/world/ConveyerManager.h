#pragma once
// Runs the factory's conveyor belts: their speed follows the tap power, their texture scrolls with
// it, and the line's path (dispenser, along the belts, through the press, down into the packaging
// room) is what the sweets ride.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "engine/platform/SessionValue.h"

namespace eng {
class Material;
}

namespace Caramora {

class ConveyerBelt;

class ConveyerManager : public eng::Component {
public:
    static constexpr const char* kObjectName = "ConveyerManager";

    float m_speed = 2;
    float m_conveyerSpeedMult = 0.31f;
    float m_maxSpeedMultiplier = 2;

    // The line's path in world positions, from the dispenser to the packaging room's drop.
    void SetPath(std::vector<eng::Vec3> points);
    const std::vector<eng::Vec3>& Path() const { return m_path; }
    // Length of the path up to each point (the first is 0).
    const std::vector<float>& PathLengths() const { return m_lengths; }
    float PathLength() const { return m_lengths.empty() ? 0 : m_lengths.back(); }

    // Hands every belt its own copy of the belt material.
    void SetNewConveyerMaterial(const std::shared_ptr<eng::Material>& material);

    static float GetSpeed() { return s_rigidBodySpeed.Get(); }
    static float GetOffset() { return s_offset.Get(); }

    void Start() override;
    void Update() override;

    // Set in the scene: the belt material the belts start with.
    std::shared_ptr<eng::Material> m_beltMaterial;

private:
    static inline eng::SessionValue<float> s_rigidBodySpeed;
    static inline eng::SessionValue<float> s_offset;

    std::vector<eng::Vec3> m_path;
    std::vector<float> m_lengths;
};

}  // namespace Caramora
