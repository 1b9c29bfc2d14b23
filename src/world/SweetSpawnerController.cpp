/*
 * Builds a pool of inactive sweets at start and sends them down the line one at a time. Update's
 * timer and outside callers both go through SpawnSweet, which stays shut until the dispenser event
 * arrives, then takes a sweet from the pool, places it and starts it. The active queue holds pool
 * indices in order of departure, so it tells both how many sweets are out and which one to reuse
 * first. DequeueObject takes a sweet off the belt's queue and raises the packaging count.
 */
#include "src/world/SweetSpawnerController.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/StateReport.h"
#include "src/data/DataManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/world/ConveyerManager.h"
#include "src/world/PackagingRoomManager.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;

constexpr const char* kStateReportName = "sweetLine";

}  // namespace

void SweetSpawnerController::Awake() {
    EventManager::Instance().RegisterListener(
        EventNames::m_DispenserActivated, EventCallback(this, &SweetSpawnerController::OnDispenserActivated));
    RegisterStateReport();
}

void SweetSpawnerController::OnDestroy() {
    // Names the same object and method as Awake, so that the event bus keeps no callback into a
    // destroyed component.
    EventManager::Instance().UnregisterListener(
        EventNames::m_DispenserActivated, EventCallback(this, &SweetSpawnerController::OnDispenserActivated));
}

void SweetSpawnerController::RegisterStateReport() {
    // Found by name when asked: a factory that replaces this one reports in its place.
    StateReport::SetProvider(kStateReportName, [](nlohmann::json& state) {
        // The lambda captures nothing, so it can still be called after this controller is gone;
        // whatever is not found reports as 0.
        eng::Runtime& runtime = eng::Runtime::Get();
        eng::Object* line = runtime.Find(kObjectName);
        eng::Object* room = runtime.Find(PackagingRoomManager::kObjectName);
        const auto* controller = line ? line->GetComponent<SweetSpawnerController>() : nullptr;
        const auto* packaging = room ? room->GetComponent<PackagingRoomManager>() : nullptr;
        state["sweetsOnBelt"] = controller ? controller->SweetsOnBelt() : 0;
        state["packagingCount"] = packaging ? packaging->SweetCount() : 0;
    });
}

void SweetSpawnerController::Start() {
    Initialise();
}

void SweetSpawnerController::OnDispenserActivated(const Orlu::Events::EventArg&) {
    // Nothing in this class sets it back, so one activation opens the line for good; until then
    // timer and taps send nothing.
    m_spawnAllowed = true;
}

const SweetData* SweetSpawnerController::CurrentSweet() const {
    const ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    return profile && data ? data->GetSweetFromUID(profile->CurrentSweetUID()) : nullptr;
}

void SweetSpawnerController::Initialise() {
    eng::Runtime& runtime = eng::Runtime::Get();
    // The old copies go first, because the queue's indices are valid for one pool only. If no
    // model is found below, the pool stays empty and TakeSweet returns null.
    for (const auto& sweet : m_SweetsPool)
        if (SweetBehaviour* s = sweet.Get()) runtime.DestroyImmediate(s->gameObject());
    m_SweetsPool.clear();
    m_SweetsActiveQueue.clear();
    m_SweetsActiveQueue.reserve(kPoolAmount);
    if (eng::Object* room = runtime.Find(PackagingRoomManager::kObjectName))
        m_packagingRoomController = room->GetComponent<PackagingRoomManager>();
    if (eng::Object* line = runtime.Find(ConveyerManager::kObjectName))
        m_conveyer = line->GetComponent<ConveyerManager>();
    const SweetData* sweet = CurrentSweet();
    const eng::Prefab* model = sweet ? runtime.GetResources().LoadPrefab(sweet->ResourcePath()) : nullptr;
    if (!model) {
        eng::Log::Error("No sweet model to fill the production line with");
        return;
    }
    for (int i = 0; i < kPoolAmount; ++i) {
        // Numbered, so a script can tap one sweet in particular.
        eng::Object& copy = runtime.Instantiate(*model, &gameObject(), "Sweet" + std::to_string(i));
        copy.transform().localScale = eng::Vec3{1, 1, 1} * sweet->Scale();
        // Inactive is how TakeSweet recognises a free sweet.
        copy.SetActive(false);
        m_SweetsPool.emplace_back(copy.GetComponent<SweetBehaviour>());
    }
}

void SweetSpawnerController::Update() {
    const SweetData* sweet = CurrentSweet();
    if (!sweet) return;
    m_constantSpawnerTimer += eng::Time::deltaTime();
    if (m_constantSpawnerTimer < sweet->TimeToSpawn()) return;
    SpawnSweet(*sweet);
    // Set to zero rather than reduced by the interval: with 0.5 s to spawn and frames of 0.2 s, a
    // sweet leaves after 0.6 s and the extra 0.1 s is dropped.
    m_constantSpawnerTimer = 0;
}

SweetBehaviour* SweetSpawnerController::TakeSweet() {
    for (std::size_t i = 0; i < m_SweetsPool.size(); ++i)
        if (SweetBehaviour* s = m_SweetsPool[i].Get(); s && !s->gameObject().ActiveSelf()) {
            m_SweetsActiveQueue.push_back(static_cast<int>(i));
            return s;
        }
    if (m_SweetsActiveQueue.empty()) return nullptr;
    // Every sweet is out: the oldest goes round again and moves to the back of the queue.
    const int oldest = m_SweetsActiveQueue.front();
    // With 3, 8, 5 in the queue, sweet 3 is returned and the queue becomes 8, 5, 3; its length,
    // and so SweetsOnBelt, stays the same.
    m_SweetsActiveQueue.erase(m_SweetsActiveQueue.begin());
    m_SweetsActiveQueue.push_back(oldest);
    return m_SweetsPool[static_cast<std::size_t>(oldest)].Get();
}

// The reference points into a vector that grows with each new kind, so rely on it only until the
// next call.
const SweetBehaviour::MaterialSet& SweetSpawnerController::MaterialSetFor(const SweetData& sweet,
                                                                          const SweetBehaviour& model) {
    for (const auto& set : m_materialSets)
        if (set.m_sweetDataUidLink == sweet.Uid()) return set;
    m_materialSets.push_back(model.BuildMaterialSet(sweet));
    return m_materialSets.back();
}

void SweetSpawnerController::SpawnSweet(const SweetData& sweet) {
    if (!m_spawnAllowed) return;
    SweetBehaviour* s = TakeSweet();
    if (!s) return;
    const SweetBehaviour::MaterialSet& set = MaterialSetFor(sweet, *s);
    // A free sweet is moved while still inactive, so it does not show up where its last run ended.
    s->PlaceAtStart(m_SweetSpawnPosition);
    s->gameObject().SetActive(true);
    s->Initialise(this, &set);
}

void SweetSpawnerController::DequeueObject(SweetBehaviour& sweet) {
    const auto it = std::find_if(m_SweetsPool.begin(), m_SweetsPool.end(),
                                 [&](const eng::Handle<SweetBehaviour>& h) { return h.Get() == &sweet; });
    // The queue stores pool positions, so the sweet in slot 7 takes 7 out.
    if (it != m_SweetsPool.end())
        std::erase(m_SweetsActiveQueue, static_cast<int>(it - m_SweetsPool.begin()));
    if (PackagingRoomManager* room = m_packagingRoomController.Get()) room->SweetCountChangeBy(1);
}

}  // namespace Caramora
