#pragma once
// Draws one primitive shape at its object's placement with a material; the object's layer decides
// which cameras show it.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"

namespace eng {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(Primitive shape, std::shared_ptr<Material> material)
        : mesh(shape), sharedMaterial(std::move(material)) {}

    Primitive mesh = Primitive::Box;
    std::shared_ptr<Material> sharedMaterial;
    // This renderer's own outline, drawn when its material has the outline property ("_Outline").
    Color outlineColor{};
    float outlineOpacity = 0;
};

}  // namespace eng
