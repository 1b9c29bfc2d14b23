/*
 * Carries out a change of contract in a fixed order. SetCurrentContract checks the managers and
 * the index, writes the profile, and then runs the helpers for depots, production line, factory
 * scene and completion. The upgrade event and the sound come last. The helpers rely on those first
 * checks and use the managers and the contract row without testing them again.
 */
#include "src/contracts/ContractSystem.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/audio/AudioManager.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/FactorySceneLoader.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/interaction/ISweetSpawner.h"
#include "src/interaction/TapController.h"
#include "src/online/BaaSManager.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {

void ContractSystem::SetCurrentContract(int new_contract_index, const SweetData& sweetData, bool force) {
    ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    if (!profile || !data) return;
    // Past the last row there is no contract to move to; moving there would lose the player's place.
    if (!data->GetCopyContractByIndex(new_contract_index)) {
        eng::Log::Error(
            fmt::format("No contract at index {}; the contract is unchanged", new_contract_index));
        return;
    }
    // The profile is written first, so the later steps and the event's listeners find the new
    // contract and sweet there.
    profile->SetContractAndChoice(new_contract_index, sweetData, force);
    GrantTransportDepots(new_contract_index, force);
    RestartProductionLine();
    SwapFactoryIfMoved(new_contract_index, force);
    PublishCompletionIfLast(new_contract_index);
    // Sent after the depots are granted and the scene load is requested, so listeners do not see a
    // half-made change.
    Orlu::Events::EventManager::Instance().SendEvent(EventNames::m_ContractUpgraded);
    if (AudioManager* audio = GlobalController::AudioManager())
        audio->PlaySFXUI(SoundClips::UiContractUpgrade);
}

// A normal step grants just the depots of the new tier, while a forced jump rebuilds the whole
// set. For index 3 the tier is 4: a normal step raises depots with base tier 4, a forced one
// raises those with base tier 4 or lower.
void ContractSystem::GrantTransportDepots(int new_contract_index, bool force) {
    ProfileManager* profile = GlobalController::ProfileManager();
    const int tier = new_contract_index + 1;
    // Without this clearing, a forced jump would add a level on top of the depots already owned.
    if (force) profile->ForceClearTransportDepoUpgrades();
    for (const CaramoraUpgradesSet& depot : GlobalController::DataManager()->GetTransportDepoUpgrades()) {
        const bool granted = force ? depot.GetBaseTier() <= tier : depot.GetBaseTier() == tier;
        if (granted) profile->IncrementTransportDepoUpgradeLevel(depot.GetUniqueIdentifier());
    }
}

// Does nothing when the scene has no object of that name or the object has no spawner.
void ContractSystem::RestartProductionLine() {
    eng::Object* line = eng::Runtime::Get().Find(TapController::kSweetSpawnerName);
    if (ISweetSpawner* spawner = line ? line->GetComponent<ISweetSpawner>() : nullptr) spawner->Initialise();
}

void ContractSystem::SwapFactoryIfMoved(int new_contract_index, bool force) {
    DataManager* data = GlobalController::DataManager();
    const Contract* next = data->GetCopyContractByIndex(new_contract_index);
    // Compares with the row before the new one, not with the contract the player has left. In
    // normal progression they are the same, and a forced change reloads the scene whatever the
    // comparison says. With no row before, the factory counts as moved.
    const Contract* previous = data->GetCopyContractByIndex(new_contract_index - 1);
    const bool moved = !previous || previous->GetFactoryIndex() != next->GetFactoryIndex();
    if (!force && !moved) return;
    if (FactorySceneLoader* loader = GlobalController::FactorySceneLoader()) loader->LoadFactoryScene();
}

void ContractSystem::PublishCompletionIfLast(int new_contract_index) {
    DataManager* data = GlobalController::DataManager();
    // The contract whose unlock index equals the number of tier unlocks is the last one; reaching
    // it marks the player's publisher data as completed.
    if (data->GetCopyContractByIndex(new_contract_index)->GetUnlockIndex() != data->GetNumberOfTierUnlocks())
        return;
    if (BaaSManager* baas = GlobalController::BaaSManager())
        baas->UpdatePublisherData({{"COMPLETED", "True"}});
}

}  // namespace Caramora
