#include "src/world/EnvironmentAssetsLoader.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/platform/Random.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;

}  // namespace

void EnvironmentAssetsLoader::Start() {
    LoadCars();
    LoadPlayerTransportData();
    EventManager::Instance().RegisterListener(
        EventNames::m_EnvironmentAssetLoaderReloadTransportData,
        EventCallback(this, &EnvironmentAssetsLoader::LoadPlayerTransportData));
}

void EnvironmentAssetsLoader::OnDestroy() {
    // The callback must name the same object and method as in Start for the bus to match it.
    EventManager::Instance().UnregisterListener(
        EventNames::m_EnvironmentAssetLoaderReloadTransportData,
        EventCallback(this, &EnvironmentAssetsLoader::LoadPlayerTransportData));
}

void EnvironmentAssetsLoader::LoadCars() {
    const eng::Resources& resources = eng::Runtime::Get().GetResources();
    m_listCars.clear();
    // A template that fails to load stays in the list as null, so a draw from a filled list can
    // still give null.
    for (const std::string& path : resources.PrefabsIn(m_carsFolder))
        m_listCars.push_back(resources.LoadPrefab(path));
}

void EnvironmentAssetsLoader::LoadPlayerTransportData(const Orlu::Events::EventArg&) {
    // The lists are only ever appended to below, so a reload must empty them first or each vehicle
    // would appear twice. This happens before the null checks: without a profile or catalogue no
    // hired vehicles remain, rather than outdated ones.
    m_playerOwnedTransport.clear();
    m_listTrucks.clear();
    m_listTrains.clear();
    m_listBoats.clear();
    m_trucksIndex = m_trainsIndex = m_boatsIndex = 0;
    const ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    if (!profile || !data) return;
    for (const SerializedTransportData& hire : profile->GetTransportHires()) {
        // The startup transport has a hire record too, but it gets no vehicle in the world.
        if (hire.upgradeUID == ProfileManager::kStartupTransportUid) continue;
        const CaramoraUpgradesSet* kind = data->GetCopyTransportSlotUpgradeForUID(hire.upgradeUID);
        const int levels = kind ? static_cast<int>(kind->GetSingularUpgradesList().size()) : 0;
        // Records beyond the catalogue's levels (a shortened table) show its last level.
        const int onHire = std::min(profile->GetLevelsOwnedOfTransportSlotUpgrade(hire.upgradeUID), levels);
        // A level above 0 also proves that kind is not null, since a missing kind gives 0 levels.
        // With 5 owned and 3 listed, onHire is 3 and entry 2 supplies the model.
        if (onHire > 0)
            m_playerOwnedTransport.push_back({kind->GetResourcePath(onHire - 1), TypeOf(hire.upgradeUID)});
    }
    LoadPlayerOwnedTransport();
}

void EnvironmentAssetsLoader::LoadPlayerOwnedTransport() {
    const eng::Resources& resources = eng::Runtime::Get().GetResources();
    for (const PlayerOwnedTransport& owned : m_playerOwnedTransport) {
        const eng::Prefab* model = resources.LoadPrefab(owned.resourcePath);
        switch (owned.type) {
            case eTransportTypes::eTruck:
                m_listTrucks.push_back(model);
                break;
            case eTransportTypes::eTrain:
                m_listTrains.push_back(model);
                break;
            case eTransportTypes::eShip:
                m_listBoats.push_back(model);
                break;
            // A uid that TypeOf does not recognise stays in m_playerOwnedTransport but joins none
            // of the lists.
            default:
                break;
        }
    }
}

// Judges by a case-sensitive search for a word anywhere in the uid. The first match wins, so the
// order matters for a uid that holds two of them.
EnvironmentAssetsLoader::eTransportTypes EnvironmentAssetsLoader::TypeOf(const std::string& uid) {
    if (uid.find("TRUCK") != std::string::npos) return eTransportTypes::eTruck;
    if (uid.find("TRAIN") != std::string::npos) return eTransportTypes::eTrain;
    if (uid.find("BOAT") != std::string::npos) return eTransportTypes::eShip;
    return eTransportTypes::eInvalidValue;
}

// The folder's last car is never drawn: the draw's upper end is exclusive and one below the count.
const eng::Prefab* EnvironmentAssetsLoader::GetRandomPublicCar() const {
    if (m_listCars.empty()) return nullptr;
    return m_listCars[static_cast<std::size_t>(
        eng::Random::Scenery().Range(0, static_cast<int>(m_listCars.size()) - 1))];
}

// The index belongs to the caller's list and may rest one past the end between calls; it wraps on
// the next call. With two entries the results are 0, 1, then 0 again.
const eng::Prefab* EnvironmentAssetsLoader::Next(const std::vector<const eng::Prefab*>& list, int& index) {
    if (list.empty()) return nullptr;
    if (index >= static_cast<int>(list.size())) index = 0;
    return list[static_cast<std::size_t>(index++)];
}

const eng::Prefab* EnvironmentAssetsLoader::GetNextTruckOwned() {
    return Next(m_listTrucks, m_trucksIndex);
}

const eng::Prefab* EnvironmentAssetsLoader::GetNextTrainOwned() {
    return Next(m_listTrains, m_trainsIndex);
}

const eng::Prefab* EnvironmentAssetsLoader::GetNextBoatOwned() {
    return Next(m_listBoats, m_boatsIndex);
}

}  // namespace Caramora
