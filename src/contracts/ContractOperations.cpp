// The contract's progression checks: which sweets it offers and whether the player may take it.

#include "engine/platform/Log.h"
#include "src/core/GlobalController.h"
#include "src/data/Contract.h"
#include "src/data/DataManager.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/SweetChoices.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {

bool Contract::IsSweetChoiceValid(const std::string& uid) {
    return SweetChoices::IsSweetChoiceValid(uid);
}

// Builds the offer from this contract, the player's current contract and the current sweet. The
// order of the uids is kept, and the result is empty when the profile or the data is missing.
std::vector<const SweetData*> Contract::CalculateAvailableSweetChoices() const {
    std::vector<const SweetData*> offer;
    ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    if (!profile || !data) return offer;
    // Stands in when the profile's index has no contract, so the rule below still has a contract
    // to compare with.
    static const Contract kNoContract;
    const Contract* current = data->GetCopyContractByIndex(profile->GetContractIndex());
    for (const std::string& uid : SweetChoices::CalculateAvailableSweetChoices(
             *this, current ? *current : kNoContract, profile->CurrentSweetUID())) {
        // A uid without sweet data is left out, so the offer can be shorter than the list of uids
        // and holds no null pointers.
        if (const SweetData* sweet = data->GetSweetFromUID(uid)) offer.push_back(sweet);
    }
    return offer;
}

// The net worth must be above the requirement and the balance must cover at least one offered
// sweet. With 300 in hand and sweets costing 500 and 200, the second is enough. An empty offer
// gives false.
bool Contract::MeetsPurchaseRequirements() const {
    const ProfileManager* profile = GlobalController::ProfileManager();
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    if (!profile || !wallet) return false;
    if (!(m_factoryValueRequirement < profile->GetFactoryNetworth())) return false;
    const double balance = wallet->GetCurrentStandardCurrencyAmount();
    for (const SweetData* sweet : CalculateAvailableSweetChoices())
        if (sweet->m_scCost < balance) return true;
    return false;
}

}  // namespace Caramora
