/*
 * Builds the transport page by pinning its header and then spawning a row per transport-slot line,
 * keyed by the line's uid.
 */
#include "src/upgrades/FullScreenSubMenuTransportUpgrades.h"

#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/upgrades/TransportUpgradeEntry.h"

namespace Caramora {

void FullScreenSubMenuTransportUpgrades::BuildMenu() {
    PinHeader(m_TransportHeader.Get());
    DataManager* data = GlobalController::DataManager();
    // The header is already pinned, so without a catalogue the page shows no rows.
    if (!data) return;
    SpawnEntries<TransportUpgradeEntry>(
        Registered(m_entryPrefabPath), m_entryPrefabPath, data->GetCopyTransportSlotUpgrades(),
        [](const CaramoraUpgradesSet& set) { return set.GetUniqueIdentifier(); });
}

}  // namespace Caramora
