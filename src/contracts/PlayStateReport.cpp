/*
 * Writes the player's progress into the JSON of a state report. The component registers a static
 * writer under a fixed name when it awakes and removes it when destroyed, so the writer needs no
 * instance. On each call it reads the managers afresh and keeps nothing between reports.
 */
#include "src/contracts/PlayStateReport.h"

#include "src/core/FactorySceneLoader.h"
#include "src/core/GlobalController.h"
#include "src/core/StateReport.h"
#include "src/data/DataManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/ui/MenuManager.h"

namespace Caramora {
namespace {

// uid -> level of every upgrade with at least one level owned.
template <class Levels>
nlohmann::json OwnedLevels(const std::vector<CaramoraUpgradesSet>& sets, Levels levelsOwned) {
    // Starts as an empty object, so a player who owns nothing is reported as {} and not as null.
    nlohmann::json owned = nlohmann::json::object();
    for (const CaramoraUpgradesSet& set : sets)
        if (const int level = levelsOwned(set.GetUniqueIdentifier()); level > 0)
            owned[set.GetUniqueIdentifier()] = level;
    return owned;
}

}  // namespace

void PlayStateReport::Awake() {
    // Must be paired with the removal in OnDestroy under the same name, or the report would go on
    // calling the writer after the component is gone.
    StateReport::SetProvider(kStateReportName, &PlayStateReport::Write);
}

void PlayStateReport::OnDestroy() {
    StateReport::RemoveProvider(kStateReportName);
}

// Without a profile or data, the upgrade, transport and sweet path keys are not written at all, so
// a reader must allow for their absence. The same holds for the loaded factory when there is no
// scene loader.
void PlayStateReport::Write(nlohmann::json& state) {
    const ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    if (profile && data) {
        state["factoryUpgradesOwned"] =
            OwnedLevels(data->GetCopyFactoryUpgrades(),
                        [profile](const auto& uid) { return profile->GetLevelsOwnedOfFactoryUpgrade(uid); });
        nlohmann::json onHire = nlohmann::json::object();
        // Counts the hires per uid: the first one finds no entry and stores 0 + 1, a second of the
        // same kind stores 2. Hires with the startup uid are left out.
        for (const SerializedTransportData& hire : profile->GetTransportHires())
            if (hire.upgradeUID != ProfileManager::kStartupTransportUid)
                onHire[hire.upgradeUID] = onHire.value(hire.upgradeUID, 0) + 1;
        state["transportOnHire"] = onHire;
        state["transportDepots"] = OwnedLevels(data->GetTransportDepoUpgrades(), [profile](const auto& uid) {
            return profile->GetLevelsOwnedOfTransportDepoUpgrade(uid);
        });
        state["sweetPath"] = profile->GetSelectedSweetUids();
    }
    if (const FactorySceneLoader* loader = GlobalController::FactorySceneLoader())
        state["loadedFactory"] = loader->GetLoadedFactoryName();
    // Written whether or not there is a menu manager; with none, or with no menu open, the list is
    // []. The names follow the order of the menu stack.
    nlohmann::json menus = nlohmann::json::array();
    if (const MenuManager* manager = GlobalController::MenuManager())
        for (const Menu<>* menu : manager->Stack()) menus.push_back(menu->MenuTypeName());
    state["openMenus"] = menus;
}

}  // namespace Caramora
