/*
 * Builds the factory page by pinning its header and then spawning a row per catalogue line, keyed
 * by the line's uid.
 */
#include "src/upgrades/FullScreenSubMenuFactoryUpgrades.h"

#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/upgrades/BuildingUpgradeEntry.h"

namespace Caramora {

void FullScreenSubMenuFactoryUpgrades::BuildMenu() {
    PinHeader(m_FactoryUpgradesHeader.Get());
    DataManager* data = GlobalController::DataManager();
    // The header is already pinned, so without a catalogue the page shows no rows.
    if (!data) return;
    SpawnEntries<BuildingUpgradeEntry>(
        Registered(m_entryPrefabPath), m_entryPrefabPath, data->GetCopyFactoryUpgrades(),
        [](const CaramoraUpgradesSet& set) { return set.GetUniqueIdentifier(); });
}

}  // namespace Caramora
