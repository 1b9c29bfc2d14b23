#pragma once
// Starting a production boost: double production or automatic taps for a while, or a warp that
// pays a stretch of production at once; each waits out its cooldown before it can start again.

#include "src/core/PlayerAction.h"

namespace Caramora {

class StartBoostAction : public PlayerAction {
public:
    enum class Kind { DoubleProduction, AutoTap, Warp };

    // `tapsPerSecond` counts only for the automatic taps.
    StartBoostAction(Kind kind, int seconds, int cooldown, int tapsPerSecond = 0)
        : m_kind(kind), m_seconds(seconds), m_cooldown(cooldown), m_tapsPerSecond(tapsPerSecond) {}

    ActionCheck Check() const override;
    void Apply() override;

private:
    Kind m_kind;
    int m_seconds;
    int m_cooldown;
    int m_tapsPerSecond;
};

}  // namespace Caramora
