#pragma once
// The head of the transport menu: the factory's production against its export limit, the excess
// or spare capacity, and a bar that turns red once production outgrows the limit.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/IEventManager.h"

namespace Caramora {

class TransportUpgradeMenuHeader : public eng::Component {
public:
    static constexpr eng::Color kExcessRed{1, 0, 0, 1};
    static constexpr eng::Color kSpareGreen{0, 1, 0, 1};

    void Awake() override;
    void OnEnable() override { UpdateHeader(); }
    void OnDestroy() override;

    void UpdateHeader(const Orlu::Events::EventArg& evt = {});

    // Set up in the scene.
    eng::Handle<eng::ui::Text> m_exportRateText;
    eng::Handle<eng::ui::Text> m_excessText;
    eng::Handle<eng::ui::Image> m_background;
    eng::Handle<eng::ui::Image> m_progressBar;
    eng::Color m_FillBarGreen{0.36f, 0.87f, 0.06f, 1};
    eng::Color m_FillBarRed{0.86f, 0.14f, 0.03f, 1};
};

}  // namespace Caramora
