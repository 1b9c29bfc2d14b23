/*
 * Writes the fill level to the material of each direct child that has one, and remembers it for
 * Fill().
 */
#include "src/world/SugarStoragePipe.h"

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace Caramora {

void SugarStoragePipe::SetFill(float fraction) {
    m_fill = fraction;
    for (const auto& child : gameObject().Children()) {
        auto* renderer = child->GetComponent<eng::MeshRenderer>();
        if (!renderer || !renderer->sharedMaterial) continue;
        renderer->sharedMaterial->SetFloat(kFillProperty, fraction);
    }
}

}  // namespace Caramora
