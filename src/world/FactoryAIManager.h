#pragma once
// The factory's staff: as many workers as the contract and the extra-staff setting give, spawned at
// the spawn points and walking between the workstations, dressed in the chosen scientist theme.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/platform/Resources.h"
#include "src/core/IEventManager.h"
#include "src/world/FactoryWaypointData.h"

namespace Caramora {

class FactoryAIManager : public eng::Component {
public:
    static constexpr const char* kObjectName = "FactoryWorkerAIManager";
    static constexpr const char* kWaypointTag = "FactoryWaypoint";
    static constexpr const char* kSpawnPointTag = "WorkerSpawnPoint";
    static constexpr const char* kAdditionalStaffUid = "UID_ADDITIONAL_STAFF";

    // Set in the scene: one worker, with its theme variants, its walking agent and its mood bubble.
    eng::Prefab m_workerTemplate;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SpawnWorkers(int total);
    void ReSpawnWorkers() { SpawnWorkers(m_lastTotal); }
    // Makes `themeUid` the profile's scientist theme and dresses the staff in it afresh.
    void SetTheme(const std::string& themeUid);
    eng::Object* GetRandomSpawnPoint() const;
    const FactoryWaypointData* GetRandomWaypoint() const;

    int WorkerCount() const { return static_cast<int>(m_spawnedWorkers.size()); }
    const std::vector<eng::Handle<eng::Object>>& Workers() const { return m_spawnedWorkers; }
    // The contract's staff: 1 plus the staff unlocked by every contract up to the current one.
    static int ContractStaffTotal();
    // What the factory should have now: the contract's staff and the extra-staff setting, never
    // below none.
    static int WantedWorkers();

private:
    void CollectPlaces();
    void OnScientistThemeChanged(const Orlu::Events::EventArg& evt);
    static void WriteState(nlohmann::json& state);

    std::vector<eng::Handle<eng::Object>> m_Waypoints;
    std::vector<FactoryWaypointData> m_WaypointDataList;
    std::vector<eng::Handle<eng::Object>> m_spawnPoints;
    std::vector<eng::Handle<eng::Object>> m_spawnedWorkers;
    int m_lastTotal = 0;
};

}  // namespace Caramora
