#include "src/economy/CollectRewardAction.h"

#include <cmath>

#include "src/core/GlobalController.h"
#include "src/economy/CurrencyManager.h"

namespace Caramora {

ActionCheck CollectRewardAction::Check() const {
    if (!GlobalController::CurrencyManager()) return ActionCheck::Refuse("no wallet to pay into");
    // A reward never takes money: a negative or broken amount is refused.
    if (!std::isfinite(m_amount) || m_amount < 0) return ActionCheck::Refuse("not a reward");
    return ActionCheck::Allow();
}

void CollectRewardAction::Apply() {
    GlobalController::CurrencyManager()->ModifyStandardCurrency(m_amount);
}

}  // namespace Caramora
