#pragma once
// The staff page: a header fixed above one slider row per staff setting, in table order. Leaving it
// after the accident rate changed schedules the next accident afresh.

#include "engine/platform/Resources.h"
#include "src/ui/FullScreenSubMenuBase.h"

namespace Caramora {

class FullScreenSubMenuFactoryManagement : public FullScreenSubMenuBase {
public:
    // Modifiers closer than this count as unchanged.
    static constexpr float kAccidentRateTolerance = 1e-4f;

    // Set up in the template.
    eng::Handle<eng::Object> m_header;
    eng::Prefab m_entryPrefab;

    void BuildMenu() override;
    void CloseMenu() override;

private:
    static float AccidentRate();

    float m_accidentRateOnBuild = 0;
};

}  // namespace Caramora
