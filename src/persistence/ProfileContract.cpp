// The profile's record of the contract reached and the sweets chosen on the way.

#include <fmt/format.h>
#include <algorithm>

#include "engine/platform/Log.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {
namespace {

enum class Slot { None, A, B, C };

// Returns a reference, so the no-slot case needs the static empty string to outlive the call.
const std::string& SweetIn(const Contract& contract, Slot slot) {
    static const std::string none;
    switch (slot) {
        case Slot::A:
            return contract.m_sweetA;
        case Slot::B:
            return contract.m_sweetB;
        case Slot::C:
            return contract.m_sweetC;
        case Slot::None:
            break;
    }
    return none;
}

// Slots are tried in the order A, B, C, so a sweet offered twice resolves to the earlier slot.
// Empty slots are skipped, which keeps an empty uid from matching one.
Slot MatchingSlot(const Contract& contract, const std::string& sweet) {
    for (Slot slot : {Slot::A, Slot::B, Slot::C})
        if (!SweetIn(contract, slot).empty() && SweetIn(contract, slot) == sweet) return slot;
    return Slot::None;
}

// Below the chosen contract the path follows the branch the slot above came from.
Slot SlotBelow(const Contract& contract, Slot above) {
    // From A the path tries A then B; from C it tries C then B; from B it tries A, C, then B. With
    // no slot above, only B can be taken.
    if ((above == Slot::A || above == Slot::B) && !contract.m_sweetA.empty()) return Slot::A;
    if ((above == Slot::B || above == Slot::C) && !contract.m_sweetC.empty()) return Slot::C;
    if (!contract.m_sweetB.empty()) return Slot::B;
    return Slot::None;
}

}  // namespace

// Both managers may be absent, for instance early in start-up, so the first factory (0) is the
// answer then as well as for an unknown contract index.
int ProfileManager::CurrentContractFactoryIndex() {
    const ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    if (!profile || !data) return 0;
    if (const Contract* contract = data->GetCopyContractByIndex(profile->State().contractIndex))
        return contract->m_factoryIndex;
    eng::Log::Error(
        fmt::format("No contract at index {}; using the first factory", profile->State().contractIndex));
    return 0;
}

// Without force the sweet is appended to the path as the next step; with force the whole path is
// worked out again from the contract data, for a jump to any index.
void ProfileManager::SetContractAndChoice(int index, const SweetData& sweetData, bool force) {
    m_state.contractIndex = index;
    m_state.currentSweetUid = sweetData.m_uid;
    if (force)
        RebuildSweetPath(index, sweetData.m_uid);
    else
        m_state.selectedSweetUids.push_back(sweetData.m_uid);
    // Comes last so the contract, sweet and path are all in place before the totals are worked
    // out.
    ReCalculateContractROPandSV();
}

// Walks from the chosen contract down to index 0, carrying the slot taken. For index 2 with the
// choice in C, contract 1 offering A and C, and contract 0 only B, it collects C, C, B and
// reverses that to B, C, C.
void ProfileManager::RebuildSweetPath(int index, const std::string& chosenSweet) {
    m_state.selectedSweetUids.clear();
    DataManager* data = GlobalController::DataManager();
    Slot remembered = Slot::None;
    for (int i = index; i >= 0; --i) {
        const Contract* contract = data->GetCopyContractByIndex(i);
        if (!contract) continue;
        const Slot slot =
            i == index ? MatchingSlot(*contract, chosenSweet) : SlotBelow(*contract, remembered);
        // A contract with no fitting slot adds nothing, so the path can be shorter than index + 1.
        // Lower down, the branch last taken still applies.
        if (slot == Slot::None) {
            eng::Log::Error("No Sweet Choice Matches");
            if (i == index) remembered = Slot::None;
            continue;
        }
        remembered = slot;
        m_state.selectedSweetUids.push_back(SweetIn(*contract, slot));
    }
    // Restores first-contract-first order, the order in which unforced choices are appended.
    std::reverse(m_state.selectedSweetUids.begin(), m_state.selectedSweetUids.end());
}

}  // namespace Caramora
