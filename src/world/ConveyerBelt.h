#pragma once
// One conveyor belt: hidden until it is handed its material, then its surface scrolls with the
// line's speed (its pattern repeats along its own length).

#include <memory>

#include "engine/core/Component.h"

namespace eng {
class Material;
class MeshRenderer;
}  // namespace eng

namespace Caramora {

class ConveyerBelt : public eng::Component {
public:
    static constexpr const char* kBaseMapOffset = "_BaseMap_Offset";
    static constexpr const char* kBaseMapScale = "_BaseMap_Scale";

    // How many times the pattern repeats along the belt.
    float m_lengthScale = 1;

    void Awake() override;
    void Update() override;
    // Takes its own copy of `material` and shows itself.
    void SetMaterial(const eng::Material& material);
    bool IsShown() const;

private:
    eng::MeshRenderer* m_renderer = nullptr;
};

}  // namespace Caramora
