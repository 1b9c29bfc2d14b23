/*
 * Markers register themselves here, and three event-bus messages drive the rebuilds: of every
 * marker, of one uid's markers, or of a fixed list of uids. A rebuild clears a marker's buildings
 * and then has the marker create them again. Markers are held as handles and tested before use,
 * since one can be destroyed while still listed.
 */
#include "src/world/BuildingUpgradeSpawnManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/Utils.h"
#include "src/world/BuildingUpgradeSpawner.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;

}  // namespace

// Listening starts here rather than in Start, so an earlier event is already handled; m_firework
// is still empty then and the celebration is skipped.
void BuildingUpgradeSpawnManager::Awake() {
    auto& bus = EventManager::Instance();
    bus.RegisterListener(EventNames::m_BuildingSpawnerCreateAllBuildings,
                         EventCallback(this, &BuildingUpgradeSpawnManager::CreateAllBuildings));
    bus.RegisterListener(EventNames::m_BuildingUpgradeFinished,
                         EventCallback(this, &BuildingUpgradeSpawnManager::CreateBuildingsByUIDFromEvent));
    bus.RegisterListener(EventNames::m_ContractUpgraded,
                         EventCallback(this, &BuildingUpgradeSpawnManager::ContractUpgradedEvent));
}

void BuildingUpgradeSpawnManager::Start() {
    if (const eng::Prefab* firework = eng::Runtime::Get().GetResources().LoadPrefab(kFireworkPath))
        m_firework = *firework;
}

// Each callback is built again from the same object and method as in Awake, so the two lists must
// be kept in step.
void BuildingUpgradeSpawnManager::OnDestroy() {
    auto& bus = EventManager::Instance();
    bus.UnregisterListener(EventNames::m_BuildingSpawnerCreateAllBuildings,
                           EventCallback(this, &BuildingUpgradeSpawnManager::CreateAllBuildings));
    bus.UnregisterListener(EventNames::m_BuildingUpgradeFinished,
                           EventCallback(this, &BuildingUpgradeSpawnManager::CreateBuildingsByUIDFromEvent));
    bus.UnregisterListener(EventNames::m_ContractUpgraded,
                           EventCallback(this, &BuildingUpgradeSpawnManager::ContractUpgradedEvent));
}

void BuildingUpgradeSpawnManager::RegisterSpawn(BuildingUpgradeSpawner& spawner) {
    m_spawnerList.emplace_back(&spawner);
}

void BuildingUpgradeSpawnManager::UnregisterSpawn(BuildingUpgradeSpawner& spawner) {
    // Also drops handles whose marker is already gone, so dead entries do not pile up.
    std::erase_if(m_spawnerList,
                  [&](const eng::Handle<BuildingUpgradeSpawner>& h) { return !h || h.Get() == &spawner; });
}

// Several markers may share a uid, and all are returned in the order they registered; an unknown
// uid gives an empty list. The raw pointers are meant for immediate use, not for keeping.
std::vector<BuildingUpgradeSpawner*> BuildingUpgradeSpawnManager::GetSpawnersFromUID(
    const std::string& uid) const {
    std::vector<BuildingUpgradeSpawner*> found;
    for (const auto& spawner : m_spawnerList)
        if (spawner && spawner->GetLinkedUID() == uid) found.push_back(spawner.Get());
    return found;
}

void BuildingUpgradeSpawnManager::CreateBuilding(const std::string& uid) {
    for (BuildingUpgradeSpawner* spawner : GetSpawnersFromUID(uid)) CreateBuilding(*spawner);
}

void BuildingUpgradeSpawnManager::CreateBuilding(BuildingUpgradeSpawner& spawner) {
    // CreateBuildings only adds, so without this step the old model would stand inside the new
    // one.
    spawner.ClearBuildings();
    spawner.CreateBuildings();
}

void BuildingUpgradeSpawnManager::CreateContractBuildings() {
    for (const std::string& uid : UidsToRefreshWhenContractUpgrades) CreateBuilding(uid);
}

void BuildingUpgradeSpawnManager::CreateAllBuildings(const Orlu::Events::EventArg&) {
    // All markers are cleared before the first is filled, so markers that share a building parent
    // do not wipe each other's new models here.
    ClearAllBuildings();
    for (const auto& spawner : m_spawnerList)
        if (spawner) spawner->CreateBuildings();
}

void BuildingUpgradeSpawnManager::ClearAllBuildings() {
    for (const auto& spawner : m_spawnerList)
        if (spawner) spawner->ClearBuildings();
}

void BuildingUpgradeSpawnManager::SpawnUpgradeCelebrationParticles(BuildingUpgradeSpawner& spawner) {
    if (!m_firework) return;
    eng::Runtime& runtime = eng::Runtime::Get();
    runtime.Destroy(runtime.Instantiate(m_firework, &spawner.gameObject(), "Firework"), kFireworkSeconds);
}

void BuildingUpgradeSpawnManager::CreateBuildingsByUIDFromEvent(const Orlu::Events::EventArg& evt) {
    const std::string uid = Orlu::Utils::TextArgument(evt);
    // An empty uid would otherwise match every marker whose own uid was left empty.
    if (uid.empty()) return eng::Log::Error("BuildingUpgradeFinished came without an upgrade uid");
    for (BuildingUpgradeSpawner* spawner : GetSpawnersFromUID(uid)) {
        CreateBuilding(*spawner);
        // Comes after the rebuild: on a marker with no separate building parent the firework is a
        // sibling of the building, and ClearBuildings would remove it too.
        SpawnUpgradeCelebrationParticles(*spawner);
    }
}

void BuildingUpgradeSpawnManager::ContractUpgradedEvent(const Orlu::Events::EventArg&) {
    CreateContractBuildings();
}

}  // namespace Caramora
