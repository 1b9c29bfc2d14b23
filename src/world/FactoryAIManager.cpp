#include "src/world/FactoryAIManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/StateReport.h"
#include "src/data/DataManager.h"
#include "src/interaction/EmoteAction.h"
#include "src/persistence/ProfileManager.h"
#include "src/staff/StaffModifiers.h"
#include "src/world/FactoryWorkerAI.h"

namespace Caramora {
namespace {

constexpr const char* kStateReportName = "workers";

}  // namespace

void FactoryAIManager::Start() {
    CollectPlaces();
    SpawnWorkers(ContractStaffTotal());
    StateReport::SetProvider(kStateReportName, &FactoryAIManager::WriteState);
    Orlu::Events::EventManager::Instance().RegisterListener(
        EventNames::m_ScientistThemeChanged,
        Orlu::Events::EventCallback(this, &FactoryAIManager::OnScientistThemeChanged));
}

void FactoryAIManager::OnDestroy() {
    Orlu::Events::EventManager::Instance().UnregisterListener(
        EventNames::m_ScientistThemeChanged,
        Orlu::Events::EventCallback(this, &FactoryAIManager::OnScientistThemeChanged));
}

// The workers' number and, worker by worker, the theme and variant each wears.
void FactoryAIManager::WriteState(nlohmann::json& state) {
    eng::Object* o = eng::Runtime::Get().Find(kObjectName);
    const FactoryAIManager* m = o ? o->GetComponent<FactoryAIManager>() : nullptr;
    state["workers"] = m ? m->WorkerCount() : 0;
    nlohmann::json looks = nlohmann::json::array();
    for (const auto& worker : m ? m->m_spawnedWorkers : std::vector<eng::Handle<eng::Object>>{})
        if (const auto* ai = worker ? worker->GetComponent<FactoryWorkerAI>() : nullptr)
            looks.push_back({{"worker", worker->Name()},
                             {"scientistTheme", ai->Theme()},
                             {"variant", ai->ShownVariant()}});
    state["workerLooks"] = looks;
}

void FactoryAIManager::OnScientistThemeChanged(const Orlu::Events::EventArg& evt) {
    if (const auto* uid = std::any_cast<std::string>(&evt)) SetTheme(*uid);
}

void FactoryAIManager::SetTheme(const std::string& themeUid) {
    if (ProfileManager* profile = GlobalController::ProfileManager())
        profile->State().scientistThemeCurrent = themeUid;
    ReSpawnWorkers();
}

void FactoryAIManager::CollectPlaces() {
    eng::Runtime& runtime = eng::Runtime::Get();
    const eng::Scene* own = gameObject().GetScene();
    for (eng::Object* o : runtime.FindObjectsWithTag(kWaypointTag)) {
        // The tag search can return objects of other scenes, whose places must not be mixed in.
        if (o->GetScene() != own) continue;
        m_Waypoints.emplace_back(o);
        // A snapshot: a waypoint moved later keeps the place recorded here.
        m_WaypointDataList.push_back({o->transform().Position(), o->transform().Rotation()});
    }
    for (eng::Object* o : runtime.FindObjectsWithTag(kSpawnPointTag))
        if (o->GetScene() == own) m_spawnPoints.emplace_back(o);
    if (m_Waypoints.empty()) eng::Log::Error("FactoryAIManager: no waypoints were found");
    if (m_spawnPoints.empty()) eng::Log::Error("FactoryAIManager: no spawn points were found");
}

int FactoryAIManager::ContractStaffTotal() {
    const ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    if (!profile || !data) return 1;
    // One worker is there from the start, and every contract up to and including the current one
    // adds its staff: at index 1, with contracts unlocking 2 and 3, the total is 6.
    int total = 1;
    for (int i = 0; i <= profile->GetContractIndex(); ++i)
        if (const Contract* c = data->GetCopyContractByIndex(i)) total += c->GetStaffUnlocked();
    return total;
}

int FactoryAIManager::WantedWorkers() {
    // A negative modifier can outweigh the contracts, so 3 with -4 gives 0 workers, not -1.
    return std::max(0, ContractStaffTotal() + StaffModifiers::Increment(kAdditionalStaffUid));
}

void FactoryAIManager::Update() {
    const int wanted = WantedWorkers();
    if (wanted != m_lastTotal) SpawnWorkers(wanted);
}

void FactoryAIManager::SpawnWorkers(int total) {
    m_lastTotal = total;
    eng::Runtime& runtime = eng::Runtime::Get();
    for (const auto& worker : m_spawnedWorkers) {
        eng::Object* w = worker.Get();
        if (!w) continue;
        // Released now, not when the worker is gone at the end of the frame: the new workers claim
        // the containers afresh.
        if (auto* mood = w->GetComponentInChildren<EmoteAction>(true)) mood->FreeEmote();
        runtime.Destroy(*w);
    }
    m_spawnedWorkers.clear();
    const ProfileManager* profile = GlobalController::ProfileManager();
    const std::string theme = profile ? profile->State().scientistThemeCurrent
                                      : std::string(ProfileManager::k_ScientistThemeDefault);
    for (int i = 0; i < total && m_workerTemplate; ++i) {
        eng::Object& worker =
            runtime.Instantiate(m_workerTemplate, &gameObject(), "Worker" + std::to_string(i));
        if (eng::Object* point = GetRandomSpawnPoint()) {
            worker.transform().SetPosition(point->transform().Position());
            worker.transform().SetRotation(point->transform().Rotation());
        }
        if (auto* ai = worker.GetComponent<FactoryWorkerAI>()) ai->SetupWorker(theme, i);
        m_spawnedWorkers.emplace_back(&worker);
    }
}

eng::Object* FactoryAIManager::GetRandomSpawnPoint() const {
    if (m_spawnPoints.empty()) return nullptr;
    return m_spawnPoints[static_cast<std::size_t>(
                             eng::Random::Scenery().Range(0, static_cast<int>(m_spawnPoints.size())))]
        .Get();
}

const FactoryWaypointData* FactoryAIManager::GetRandomWaypoint() const {
    if (m_WaypointDataList.empty()) return nullptr;
    return &m_WaypointDataList[static_cast<std::size_t>(
        eng::Random::Scenery().Range(0, static_cast<int>(m_WaypointDataList.size())))];
}

}  // namespace Caramora
