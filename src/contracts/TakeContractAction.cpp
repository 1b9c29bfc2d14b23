/*
 * Moves the player to the contract after the profile's current one and charges the chosen sweet to
 * the standard currency. Check finds the next contract, then the sweet among its offers, then
 * compares the wallet, and refuses at the first condition that fails. Apply repeats the lookups
 * without testing them, so it may run only after Check has allowed the action and while nothing it
 * looked at has changed.
 */
#include "src/contracts/TakeContractAction.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "src/contracts/ContractSystem.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/economy/CurrencyManager.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {

// Null when the profile or data manager is absent; Check reports any null as there being no next
// contract.
const Contract* TakeContractAction::Next() const {
    const ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    return profile && data ? data->GetCopyContractByIndex(profile->GetContractIndex() + 1) : nullptr;
}

const SweetData* TakeContractAction::Offered(const Contract& next) const {
    for (const SweetData* sweet : next.CalculateAvailableSweetChoices())
        if (sweet->m_uid == m_sweetUid) return sweet;
    return nullptr;
}

ActionCheck TakeContractAction::Check() const {
    const ProfileManager* profile = GlobalController::ProfileManager();
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    const Contract* next = Next();
    if (!profile || !wallet || !next) return ActionCheck::Refuse("there is no next contract");
    // Inclusive, as the contract popup offers it: a net worth equal to the requirement is enough
    // (only the notification that a contract is affordable waits for more).
    if (profile->GetFactoryNetworth() < next->m_factoryValueRequirement)
        return ActionCheck::Refuse("the factory is not yet worth what the next contract asks");
    const SweetData* sweet = Offered(*next);
    if (!sweet) return ActionCheck::Refuse(m_sweetUid + " is not offered by the next contract");
    // A cost equal to the balance passes: 500 in the wallet buys a sweet for 500 and leaves 0.
    if (wallet->GetCurrentStandardCurrencyAmount() < sweet->m_scCost)
        return ActionCheck::Refuse(m_sweetUid + " costs more than the wallet holds");
    return ActionCheck::Allow(sweet->m_scCost);
}

void TakeContractAction::Apply() {
    // Read before the contract moves on, because the event and the change both need the new index:
    // a profile at index 3 reports CONTRACT_UNLOCKED:4.
    const int nextIndex = GlobalController::ProfileManager()->GetContractIndex() + 1;
    // A copy: the contract change rebuilds what the offer points into.
    const SweetData sweet = *Offered(*Next());
    eng::Runtime::Get().GetAnalytics().DesignEvent(fmt::format("CONTRACT_UNLOCKED:{}", nextIndex));
    GlobalController::CurrencyManager()->ModifyStandardCurrency(-sweet.m_scCost);
    ContractSystem::SetCurrentContract(nextIndex, sweet, false);
}

}  // namespace Caramora
