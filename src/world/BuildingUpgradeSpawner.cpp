/*
 * Start finds the manager, copies the upgrade set for the marker's uid and registers, but builds
 * nothing itself. From then on the manager calls ClearBuildings and CreateBuildings.
 * CreateBuildings reads the owned level afresh each time, picks a path from the copied set and
 * passes it to LoadObject, which instantiates the model.
 */
#include "src/world/BuildingUpgradeSpawner.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/world/BuildingUpgradeSpawnManager.h"

namespace Caramora {
namespace {

// The marker's own scene first: while factories swap, the leaving scene's manager may still exist.
eng::Object* FindManagerObject(const eng::Object& marker) {
    if (eng::Scene* scene = marker.GetScene())
        if (eng::Object* own = scene->Find(BuildingUpgradeSpawner::kSpawnManagerName)) return own;
    // Reached when the marker has no scene or its scene holds no object of that name.
    return eng::Runtime::Get().Find(BuildingUpgradeSpawner::kSpawnManagerName);
}

}  // namespace

void BuildingUpgradeSpawner::Start() {
    eng::Object* managerObject = FindManagerObject(gameObject());
    BuildingUpgradeSpawnManager* manager =
        managerObject ? managerObject->GetComponent<BuildingUpgradeSpawnManager>() : nullptr;
    // Without a manager the marker is never registered, so no event reaches it.
    if (!manager) {
        eng::Log::Error("Couldn't find BuildingUpgradeSpawnManager");
        return;
    }
    m_spawnManager = manager;
    DataManager* data = GlobalController::DataManager();
    const CaramoraUpgradesSet* set = nullptr;
    if (m_upgradeType == ObjectCategory::eFactoryUpgrade && data)
        set = data->GetCopyFactoryUpgradeForUID(m_uidToUse);
    else if (m_upgradeType == ObjectCategory::eTransportUpgrade && data)
        set = data->GetCopyTransportUpgradeForUID(m_uidToUse);
    else
        eng::Log::Error("No Upgrade Type Assigned");
    // Copied by value, so the marker does not depend on the catalogue's object staying alive. A
    // marker without a set still registers and can show its default model at level 0.
    if (set) m_linkedUpgradeSet = *set;
    manager->RegisterSpawn(*this);
}

void BuildingUpgradeSpawner::OnDestroy() {
    // The manager may be destroyed first when a scene goes; the handle then gives null and there
    // is nothing to undo.
    if (BuildingUpgradeSpawnManager* manager = m_spawnManager.Get()) manager->UnregisterSpawn(*this);
}

int BuildingUpgradeSpawner::OwnedLevel() const {
    const ProfileManager* profile = GlobalController::ProfileManager();
    // A missing profile counts as nothing owned, which leads to the default model.
    if (!profile) return 0;
    switch (m_upgradeType) {
        case ObjectCategory::eFactoryUpgrade:
            return profile->GetLevelsOwnedOfFactoryUpgrade(m_uidToUse);
        case ObjectCategory::eTransportUpgrade:
            return profile->GetLevelsOwnedOfTransportDepoUpgrade(m_uidToUse);
        default:
            eng::Log::Error("No Upgrade Type Assigned");
            return 0;
    }
}

void BuildingUpgradeSpawner::CreateBuildings() {
    const int level = OwnedLevel();
    const int listed =
        m_linkedUpgradeSet ? static_cast<int>(m_linkedUpgradeSet->GetSingularUpgradesList().size()) : 0;
    // Levels count from 1 and the list from 0: with three levels listed, level 3 loads entry 2,
    // while level 4 is logged and leaves the marker empty.
    if (level > 0 && level <= listed)
        LoadObject(m_linkedUpgradeSet->GetResourcePath(level - 1));
    else if (level > 0)
        eng::Log::Error(fmt::format("Upgrade {} has no building for level {}", m_uidToUse, level));
    else if (!m_defaultUidToSpawn.empty())
        LoadObject(m_defaultUidToSpawn);
}

void BuildingUpgradeSpawner::LoadObject(const std::string& path) {
    auto& runtime = eng::Runtime::Get();
    const eng::Prefab* prefab = runtime.GetResources().LoadPrefab(path);
    if (!prefab) {
        eng::Log::Error(fmt::format("Attempted to load path {} failed", path));
        return;
    }
    // Must be the same choice of parent as in ClearBuildings, or old models would not be found
    // there.
    eng::Object* parent = m_buildingParent.Get() ? m_buildingParent.Get() : &gameObject();
    eng::Object& building = runtime.Instantiate(*prefab, parent, path);
    building.transform().localPosition = {0, 0, 0};
}

void BuildingUpgradeSpawner::ClearBuildings() {
    eng::Object* parent = m_buildingParent.Get() ? m_buildingParent.Get() : &gameObject();
    // Everything under the parent goes, not only what LoadObject put there, so nothing lasting
    // should be placed under it.
    for (const auto& child : parent->Children())
        if (!child->IsDestroyed()) eng::Runtime::Get().Destroy(*child);
}

}  // namespace Caramora
