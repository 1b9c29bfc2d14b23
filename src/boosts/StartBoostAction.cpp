/*
 * Validates a boost request and then hands it to the boosts manager. Check reads the manager's
 * active and cooldown flags without changing anything, and Apply starts the boost, so Check has to
 * allow the action before Apply is called.
 */
#include "src/boosts/StartBoostAction.h"

#include "src/boosts/BoostsManager.h"
#include "src/core/GlobalController.h"

namespace Caramora {

ActionCheck StartBoostAction::Check() const {
    const BoostsManager* boosts = GlobalController::BoostsManager();
    if (!boosts) return ActionCheck::Refuse("no boosts");
    // Applies to all three kinds, the warp included, since its payment is worked out from the same
    // number of seconds.
    if (m_seconds <= 0) return ActionCheck::Refuse("a boost runs for some time");
    switch (m_kind) {
        case Kind::DoubleProduction:
            if (boosts->GetProductionActive() || boosts->GetProductionCooldownStatus())
                return ActionCheck::Refuse("double production is running or cooling down");
            break;
        case Kind::AutoTap:
            if (boosts->GetAutoTapActive() || boosts->GetAutoTapCooldownStatus())
                return ActionCheck::Refuse("the automatic taps are running or cooling down");
            break;
        case Kind::Warp:
            if (boosts->GetWarpCooldownStatus()) return ActionCheck::Refuse("the warp is cooling down");
            break;
    }
    return ActionCheck::Allow();
}

void StartBoostAction::Apply() {
    // Dereferenced without a test: Check has to have found the manager first. The manager repeats
    // the running and cooldown tests itself.
    BoostsManager& boosts = *GlobalController::BoostsManager();
    switch (m_kind) {
        case Kind::DoubleProduction:
            return boosts.BoostDoubleProductionForXSeconds(m_seconds, m_cooldown);
        case Kind::AutoTap:
            return boosts.BoostAutoTapsForXSeconds(m_tapsPerSecond, m_seconds, m_cooldown);
        case Kind::Warp:
            return boosts.BoostWarpXSeconds(m_seconds, m_cooldown);
    }
}

}  // namespace Caramora
