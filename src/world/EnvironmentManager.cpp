#include "src/world/EnvironmentManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "src/audio/AudioLink.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/StateReport.h"
#include "src/interaction/BeepAction.h"
#include "src/interaction/BiPlane.h"
#include "src/interaction/ChargeAction.h"
#include "src/interaction/RamAction.h"
#include "src/interaction/SceneryRandom.h"
#include "src/world/AgentSpawner.h"
#include "src/world/BoatBehaviour.h"
#include "src/world/EnvironmentAssetsLoader.h"
#include "src/world/TrainBehaviour.h"
#include "src/world/TrainCrossingController.h"
#include "src/world/TruckBehaviour.h"
#include "src/world/VehicleCrateBehaviour.h"
#include "src/world/WaypointManager.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;
using Type = StaffModifiers::IncrementType;

constexpr const char* kStateReportName = "environment";
// The world's sounds, as shares of the effects volume: every hired vehicle hums quietly, since the
// sounds are heard the same all over the island.
constexpr const char* kEngines[] = {"", "Audio/World/engine_truck", "Audio/World/engine_train",
                                    "Audio/World/engine_boat"};
constexpr const char* kCarHorn = "Audio/World/car_horn";
constexpr const char* kTrainHorn = "Audio/World/train_horn";
constexpr float kEngineVolume = 0.12f;
constexpr float kHornVolume = 0.4f;

std::vector<eng::Handle<eng::Object>> ChildrenOf(std::initializer_list<eng::Object*> parents) {
    std::vector<eng::Handle<eng::Object>> out;
    for (eng::Object* parent : parents)
        if (parent)
            for (const auto& child : parent->Children()) out.emplace_back(child.get());
    return out;
}

}  // namespace

EnvironmentManager::EnvironmentManager(WorldServices services) : m_services(std::move(services)) {}

const char* EnvironmentManager::KindName(VehicleKind kind) {
    switch (kind) {
        case VehicleKind::Car:
            return "car";
        case VehicleKind::Truck:
            return "truck";
        case VehicleKind::Train:
            return "train";
        case VehicleKind::Boat:
            return "boat";
        default:
            return "none";
    }
}

float EnvironmentManager::GameVar(const char* uid, float fallback) const {
    return m_services.gameVar ? m_services.gameVar(uid, fallback) : fallback;
}

void EnvironmentManager::Awake() {
    auto& bus = EventManager::Instance();
    bus.RegisterListener(EventNames::m_AfterPreloaderFinished,
                         EventCallback(this, &EnvironmentManager::OnPreloaderFinished));
    // A factory scene loaded after the boot (a contract that moves the factory) hears no boot
    // event: its own loading starts the world instead.
    bus.RegisterListener(EventNames::m_FactorySceneLoaded,
                         EventCallback(this, &EnvironmentManager::OnPreloaderFinished));
    m_trees = SceneryDensity(ChildrenOf({m_treesParent.Get()}), /*keepTutorialObjects=*/true);
    m_animals = SceneryDensity(ChildrenOf({m_duckParent.Get(), m_sheepParent.Get()}), false);
}

void EnvironmentManager::Start() {
    m_goldenRams.emplace(GoldenRamSchedule::Times{GameVar("UID_GOLD_RAM_MIN_SPAWN_TIME", 3600),
                                                  GameVar("UID_GOLD_RAM_MAX_SPAWN_TIME", 14400),
                                                  GameVar("UID_GOLD_RAM_EXPIRE_TIME", 36000)},
                         *m_services.random);
    m_planeSpawnMinTime = GameVar("UID_PLANE_SPAWN_MIN_TIME", m_planeSpawnMinTime);
    m_planeSpawnMaxTime = GameVar("UID_PLANE_SPAWN_MAX_TIME", m_planeSpawnMaxTime);
    m_playerTransportSpawnRate = GameVar("UID_PLAYER_TRANSPORT_SPAWN_RATE", m_playerTransportSpawnRate);
    m_playerTransportTimer = m_playerTransportSpawnRate;
    for (std::size_t i = 0; i < kPublicCarRoutes && i < m_PublicCarSpawners.size(); ++i) ScheduleCar(i);
    StateReport::SetProvider(kStateReportName, [this](nlohmann::json& state) { WriteState(state); });
}

void EnvironmentManager::OnDestroy() {
    auto& bus = EventManager::Instance();
    bus.UnregisterListener(EventNames::m_AfterPreloaderFinished,
                           EventCallback(this, &EnvironmentManager::OnPreloaderFinished));
    bus.UnregisterListener(EventNames::m_FactorySceneLoaded,
                           EventCallback(this, &EnvironmentManager::OnPreloaderFinished));
    StateReport::RemoveProvider(kStateReportName);
}

void EnvironmentManager::OnPreloaderFinished(const Orlu::Events::EventArg&) {
    m_preloaderFinished = true;
    if (m_planesStarted) return;
    m_planesStarted = true;
    SchedulePlane();
}

void EnvironmentManager::Update() {
    if (!m_preloaderFinished) return;
    m_playerTransportTimer -= eng::Time::deltaTime();
    if (m_playerTransportTimer <= 0) {
        SendPlayerTransport();
        m_playerTransportTimer = m_playerTransportSpawnRate;
    }
    if (m_goldenRams)
        m_goldenRams->Update(m_services.ramRecords, RamAction::GetRamActions(), m_services.utcNow());
    SceneryRandom& random = *m_services.random;
    m_trees.Apply(m_services.staffModifier(Type::TREE_DENSITY, "TREE_DENSITY"), random);
    m_animals.Apply(m_services.staffModifier(Type::ANIMAL_DENSITY, "ANIMAL_DENSITY"), random);
}

void EnvironmentManager::SendPlayerTransport() {
    EnvironmentAssetsLoader* loader = m_assetLoader.Get();
    if (!loader) return;
    Send(m_TruckAgentSpawner.Get(), loader->GetNextTruckOwned(), VehicleKind::Truck);
    Send(m_TrainAgentSpawner.Get(), loader->GetNextTrainOwned(), VehicleKind::Train);
    Send(m_BoatAgentSpawner.Get(), loader->GetNextBoatOwned(), VehicleKind::Boat);
}

// A spawner whose draw finds no car ends its cycle; the other roads go on.
void EnvironmentManager::ScheduleCar(std::size_t route) {
    AgentSpawner* spawner = m_PublicCarSpawners[route].Get();
    if (!spawner) return;
    const float wait = m_services.random->Range(spawner->m_SpawnRange[0], spawner->m_SpawnRange[1]);
    Invoke(
        "PublicCar" + std::to_string(route),
        [this, route] {
            const EnvironmentAssetsLoader* loader = m_assetLoader.Get();
            const eng::Prefab* car = loader ? loader->GetRandomPublicCar() : nullptr;
            if (!car) return;
            Send(m_PublicCarSpawners[route].Get(), car, VehicleKind::Car);
            ScheduleCar(route);
        },
        static_cast<double>(wait));
}

eng::Object* EnvironmentManager::Send(AgentSpawner* spawner, const eng::Prefab* model, VehicleKind kind) {
    if (!spawner || !model || !*model) return nullptr;
    const eng::Prefab dressed = [this, model, kind](eng::Object& root) {
        eng::Object& body = root.CreateChild("Body");
        (*model)(body);
        Dress(root, kind);
    };
    eng::Object* vehicle = spawner->SpawnNow(dressed);
    if (vehicle) vehicle->SetName(KindName(kind));
    return vehicle;
}

void EnvironmentManager::Dress(eng::Object& vehicle, VehicleKind kind) const {
    const VehicleSettings& settings = Settings(kind);
    auto& agent = vehicle.AddComponent<WaypointAgent>();
    agent.minAgentSpeed = settings.minSpeed;
    agent.maxAgentSpeed = settings.maxSpeed;
    if (kind == VehicleKind::Car) {
        auto& charge = vehicle.AddComponent<ChargeAction>();
        charge.m_type = ChargeAction::Type::Car;
        charge.m_bounds = {{0, 1, 0}, 2};
        // A tapped car sounds its horn, charged or not.
        auto& horn = vehicle.AddComponent<BeepAction>();
        horn.m_sound = eng::AudioClip::LoadResource(kCarHorn);
        horn.m_bounds = charge.m_bounds;
        return;
    }
    AudioLink::Place(vehicle.CreateChild("Engine"), kEngines[static_cast<std::size_t>(kind)], kEngineVolume,
                     true);
    if (kind == VehicleKind::Train)
        AudioLink::Place(vehicle.CreateChild(TrainBehaviour::kHornName), kTrainHorn, kHornVolume, false);
    PlayerVehicleBehaviour* behaviour = nullptr;
    if (kind == VehicleKind::Truck) behaviour = &vehicle.AddComponent<TruckBehaviour>();
    if (kind == VehicleKind::Train) behaviour = &vehicle.AddComponent<TrainBehaviour>(m_crossing.Get());
    if (kind == VehicleKind::Boat) behaviour = &vehicle.AddComponent<BoatBehaviour>();
    if (!behaviour) return;
    behaviour->m_fillUpSpeed = settings.fillUpSeconds;
    eng::Object* body = vehicle.FindChild("Body");
    behaviour->m_emptyModel = body ? body->FindChild("Empty") : nullptr;
    behaviour->m_fullModel = body ? body->FindChild("Load") : nullptr;
    if (eng::Object* full = behaviour->m_fullModel.Get()) full->SetActive(false);
    if (kind != VehicleKind::Boat)
        vehicle.AddComponent<VehicleCrateBehaviour>().m_numOfSweetsToCollect = settings.cratesToCollect;
}

void EnvironmentManager::SchedulePlane() {
    const float m = m_services.staffModifier(Type::PLANE_CHANCE_RATE, "PLANE_CHANCE_RATE");
    const float wait = m_services.random->Range(m_planeSpawnMinTime * (1 - m), m_planeSpawnMaxTime * (1 - m));
    Invoke(
        "Plane",
        [this] {
            LaunchPlane();
            SchedulePlane();
        },
        static_cast<double>(wait));
}

void EnvironmentManager::LaunchPlane() {
    if (!m_planeTemplate) return;
    SceneryRandom& random = *m_services.random;
    const eng::Vec2 cross = random.InsideUnitCircle() * m_planeCrossOverPointRadius;
    const eng::Vec2 start = random.OnUnitCircle() * m_planeCrossOverStartRadius;
    const eng::Vec3 crossPoint = m_planeCrossOverCentre + eng::Vec3{cross.x, 0, cross.y};
    const eng::Vec3 startPoint = m_planeCrossOverCentre + eng::Vec3{start.x, 0, start.y};
    const eng::Vec3 towards = crossPoint - startPoint;
    const float length = towards.Length();
    const eng::Vec3 direction = length > 0 ? towards * (1 / length) : eng::Vec3{0, 0, 1};
    eng::Object& plane = eng::Runtime::Get().Instantiate(m_planeTemplate, nullptr, "Plane");
    plane.SetActive(true);
    if (auto* flight = plane.GetComponent<BiPlane>())
        flight->SetupProperties(startPoint, direction, 2 * m_planeCrossOverStartRadius);
}

std::array<int, static_cast<std::size_t>(EnvironmentManager::VehicleKind::Count)>
EnvironmentManager::VehiclesInWorld() const {
    std::array<int, static_cast<std::size_t>(VehicleKind::Count)> counts{};
    auto count = [&counts](const AgentSpawner* spawner, VehicleKind kind) {
        const WaypointManager* route =
            spawner ? spawner->gameObject().GetComponent<WaypointManager>() : nullptr;
        if (!route) return;
        for (const auto& agent : route->Agents())
            if (agent) ++counts[static_cast<std::size_t>(kind)];
    };
    for (const auto& spawner : m_PublicCarSpawners) count(spawner.Get(), VehicleKind::Car);
    count(m_TruckAgentSpawner.Get(), VehicleKind::Truck);
    count(m_TrainAgentSpawner.Get(), VehicleKind::Train);
    count(m_BoatAgentSpawner.Get(), VehicleKind::Boat);
    return counts;
}

void EnvironmentManager::WriteState(nlohmann::json& state) const {
    nlohmann::json vehicles = nlohmann::json::object();
    const auto counts = VehiclesInWorld();
    for (std::size_t i = 0; i < counts.size(); ++i)
        vehicles[KindName(static_cast<VehicleKind>(i))] = counts[i];
    state["vehiclesInWorld"] = vehicles;
    nlohmann::json scheduled = nlohmann::json::array();
    if (const std::vector<RamData>* records = m_services.ramRecords)
        for (const RamData& r : *records)
            if (r.m_maxLifeTime >= 0) scheduled.push_back(r.spawnTime.ToIsoString());
    int live = 0;
    for (const RamAction* ram : RamAction::GetRamActions())
        if (ram->gameObject().ActiveInHierarchy()) ++live;
    state["goldenRams"] = {{"scheduled", scheduled}, {"live", live}};
    const TrainCrossingController* crossing = m_crossing.Get();
    state["crossingDown"] = crossing && crossing->TrainIncoming();
    state["treesShown"] = m_trees.ShownCount();
    state["animalsShown"] = m_animals.ShownCount();
}

}  // namespace Caramora
