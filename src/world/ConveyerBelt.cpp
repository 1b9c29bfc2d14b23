/*
 * The renderer's enabled flag doubles as the belt's state: Awake turns it off, SetMaterial turns
 * it on, and Update writes the scroll values only while it is on.
 */
#include "src/world/ConveyerBelt.h"

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "src/world/ConveyerManager.h"

namespace Caramora {

void ConveyerBelt::Awake() {
    m_renderer = gameObject().GetComponent<eng::MeshRenderer>();
    if (m_renderer) m_renderer->SetEnabled(false);
}

bool ConveyerBelt::IsShown() const {
    return m_renderer && m_renderer->Enabled();
}

void ConveyerBelt::SetMaterial(const eng::Material& material) {
    if (!m_renderer) return;
    // Update writes this belt's m_lengthScale into the material, so a shared one would give all
    // belts the same scale.
    m_renderer->sharedMaterial = std::make_shared<eng::Material>(material);
    m_renderer->SetEnabled(true);
}

void ConveyerBelt::Update() {
    if (!IsShown()) return;
    eng::Material& material = *m_renderer->sharedMaterial;
    material.SetVector(kBaseMapOffset, {0, -ConveyerManager::GetOffset(), 0});
    material.SetVector(kBaseMapScale, {1, m_lengthScale, 0});
}

}  // namespace Caramora
