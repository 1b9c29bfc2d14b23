#pragma once
// The board that stands in the factory world: the player's efficiency score and the countdown to its
// reset, refreshed every frame.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace eng::ui {
class Text;
}

namespace Caramora {

class EfficiencyManager;
class WorldText;

class InWorldLeaderboard : public eng::Component {
public:
    using Source = std::function<const EfficiencyManager*()>;

    // `source` finds the efficiency score (absent while it is not running).
    explicit InWorldLeaderboard(Source source) : m_source(std::move(source)) {}

    eng::Handle<WorldText> m_mainText;
    eng::Handle<WorldText> m_countdownText;

    void Update() override;

private:
    Source m_source;
};

}  // namespace Caramora
