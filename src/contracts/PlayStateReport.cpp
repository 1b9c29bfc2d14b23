#include "src/contracts/PlayStateReport.h"

#include "src/core/FactorySceneLoader.h"
#include "src/core/GlobalController.h"
#include "src/core/StateReport.h"
#include "src/data/DataManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/ui/MenuManager.h"

namespace Caramora {

void PlayStateReport::Awake() {
    StateReport::SetProvider(kStateReportName, &PlayStateReport::Write);
}

void PlayStateReport::OnDestroy() {
    StateReport::RemoveProvider(kStateReportName);
}

void PlayStateReport::Write(nlohmann::json& state) {
    const ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    if (profile && data) {
        nlohmann::json owned = nlohmann::json::object();
        for (const CaramoraUpgradesSet& set : data->GetCopyFactoryUpgrades())
            if (const int level = profile->GetLevelsOwnedOfFactoryUpgrade(set.GetUniqueIdentifier());
                level > 0)
                owned[set.GetUniqueIdentifier()] = level;
        state["factoryUpgradesOwned"] = owned;
        nlohmann::json onHire = nlohmann::json::object();
        for (const SerializedTransportData& hire : profile->GetTransportHires())
            if (hire.upgradeUID != ProfileManager::kStartupTransportUid)
                onHire[hire.upgradeUID] = onHire.value(hire.upgradeUID, 0) + 1;
        state["transportOnHire"] = onHire;
        state["sweetPath"] = profile->GetSelectedSweetUids();
    }
    if (const FactorySceneLoader* loader = GlobalController::FactorySceneLoader())
        state["loadedFactory"] = loader->GetLoadedFactoryName();
    nlohmann::json menus = nlohmann::json::array();
    if (const MenuManager* manager = GlobalController::MenuManager())
        for (const Menu<>* menu : manager->Stack()) menus.push_back(menu->MenuTypeName());
    state["openMenus"] = menus;
}

}  // namespace Caramora
