// Cost of one headless frame of the booted game (in the world of a new and of a late save, and with
// the upgrades menu open over it), of a busy late-game factory's frame, and of ten simulated minutes.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

// Under callgrind (--collect-atstart=no) only the measured frames are counted: the frame's instruction
// count is then repeatable on a busy machine, where times are not.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define CARAMORA_COUNT_FRAMES_START CALLGRIND_START_INSTRUMENTATION
#define CARAMORA_COUNT_FRAMES_STOP CALLGRIND_STOP_INSTRUMENTATION
#else
#define CARAMORA_COUNT_FRAMES_START
#define CARAMORA_COUNT_FRAMES_STOP
#endif

#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/NullRenderer.h"
#include "src/boot/Game.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/interaction/ChargeAction.h"
#include "src/persistence/ProfileManager.h"
#include "src/scenes/FactoryLifePrefabs.h"
#include "src/staff/StaffManager.h"
#include "src/ui/FullScreenMenuContainer.h"
#include "src/world/FactoryAIManager.h"
#include "src/world/SweetSpawnerController.h"
#include "src/world/WaypointManager.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

enum class Save { New, Late };
enum class Screen { World, UpgradesMenu };

std::filesystem::path DataDir() {
    return std::filesystem::temp_directory_path() / ("caramora-bench-" + std::to_string(::getpid()));
}

void Play(eng::Runtime& runtime, eng::ManualClock& clock, int frames) {
    for (int i = 0; i < frames; ++i) {
        clock.Advance(kStep);
        runtime.Tick(kStep);
    }
}

std::unique_ptr<eng::Runtime> BootedGame(eng::ManualClock*& clock) {
    eng::Log::SetConsoleLevel(eng::LogLevel::Error);
    eng::RuntimeOptions options;
    options.dataDir = DataDir();
    auto owned = std::make_unique<eng::ManualClock>(eng::ManualClock::StartingNow(0));
    clock = owned.get();
    options.clock = std::move(owned);
    auto runtime = std::make_unique<eng::Runtime>(std::move(options));
    Caramora::Game::Boot(*runtime);
    // Past the boot and the intro, so the frames measured are ordinary play.
    Play(*runtime, *clock, 600);
    return runtime;
}

// Hours of play written into the save: forty levels of every factory line, every transport slot and
// staff on every row.
void WriteLateSave() {
    using namespace Caramora;
    eng::ManualClock* clock = nullptr;
    auto runtime = BootedGame(clock);
    ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    for (const auto& line : data->GetCopyFactoryUpgrades())
        for (int level = 0; level < 40; ++level)
            profile->IncrementFactoryUpgradeLevel(line.GetUniqueIdentifier());
    for (const auto& line : data->GetCopyTransportSlotUpgrades())
        profile->IncrementTransportSlotUpgradeLevel(line.GetUniqueIdentifier());
    StaffManager* staff = GlobalController::StaffManager();
    for (const StaffManagementData& row : *staff->Records()) staff->UpdateIncrement(row.m_uid, 1);
    profile->SaveLocalProfileData();
    runtime->Quit();
}

// One frame as a headless run plays it: the game's frame, then the null renderer's pass over the
// world and every canvas (the same layout and culling work the window's renderer does).
void HeadlessFrame(benchmark::State& state, Save save, Screen screen) {
    std::filesystem::remove_all(DataDir());
    if (save == Save::Late) WriteLateSave();
    eng::ManualClock* clock = nullptr;
    auto runtime = BootedGame(clock);
    if (screen == Screen::UpgradesMenu) {
        // The menu a player spends most time in: eleven machine rows, each updating its quotes.
        Caramora::FullScreenMenuContainer::Show(Caramora::FullScreenMenuArgs(Caramora::eUpgradesMenu, 0));
        Play(*runtime, *clock, 60);
    }
    eng::NullRenderer renderer;
    CARAMORA_COUNT_FRAMES_START;
    for (auto _ : state) {
        clock->Advance(kStep);
        runtime->Tick(kStep);
        renderer.Render(*runtime);
        eng::Input::Get().EndFrame();
    }
    CARAMORA_COUNT_FRAMES_STOP;
    runtime.reset();
    std::filesystem::remove_all(DataDir());
}
BENCHMARK_CAPTURE(HeadlessFrame, NewWorld, Save::New, Screen::World);
BENCHMARK_CAPTURE(HeadlessFrame, LateWorld, Save::Late, Screen::World);
BENCHMARK_CAPTURE(HeadlessFrame, UpgradesMenu, Save::New, Screen::UpgradesMenu);
BENCHMARK_CAPTURE(HeadlessFrame, LateUpgradesMenu, Save::Late, Screen::UpgradesMenu);

// The factory at its busiest: every one of the 150 sweets on the belts, 20 workers on their rounds,
// 40 chargeable objects in and out of the grow zone, and cars looping a road. The game's frame only.
void FillTheFactory(eng::Runtime& runtime) {
    using namespace Caramora;
    auto* line = runtime.Find(SweetSpawnerController::kObjectName)->GetComponent<SweetSpawnerController>();
    const SweetData& sweet = *GlobalController::DataManager()->GetSweetFromUID(
        GlobalController::ProfileManager()->CurrentSweetUID());
    for (int i = 0; i < SweetSpawnerController::kPoolAmount; ++i) line->SpawnSweet(sweet);
    const int extra = 20 - FactoryAIManager::ContractStaffTotal();
    GlobalController::StaffManager()->UpdateIncrement(FactoryAIManager::kAdditionalStaffUid, extra);
    eng::Scene& scene = *line->gameObject().GetScene();
    for (int i = static_cast<int>(ChargeAction::GetChargeActions().size()); i < 40; ++i) {
        eng::Object& tree = scene.CreateObject("BenchTree");
        tree.transform().localPosition = {static_cast<float>(i % 8) * 6 - 20, 0,
                                          static_cast<float>(i / 8) * 6};
        FactoryLifePrefabs::Chargeable(tree, static_cast<int>(ChargeAction::Type::Tree), 3, 2);
    }
    auto& road = scene.CreateObject("BenchRoad").AddComponent<WaypointManager>();
    road.looping = true;
    for (int i = 0; i < 8; ++i) {
        eng::Object& point = scene.CreateObject("BenchPoint");
        point.transform().localPosition = {static_cast<float>(i % 2) * 30 - 15, 0,
                                           static_cast<float>(i / 2) * 10 - 30};
        road.waypointNodes.emplace_back(point);
    }
    for (int i = 0; i < 10; ++i) {
        eng::Object& car = scene.CreateObject("BenchCar");
        car.AddComponent<WaypointAgent>();
        road.AddEntity(car);
    }
}

void BM_FactoryLifeFrame(benchmark::State& state) {
    std::filesystem::remove_all(DataDir());
    WriteLateSave();
    eng::ManualClock* clock = nullptr;
    auto runtime = BootedGame(clock);
    FillTheFactory(*runtime);
    Play(*runtime, *clock, 120);
    CARAMORA_COUNT_FRAMES_START;
    for (auto _ : state) {
        clock->Advance(kStep);
        runtime->Tick(kStep);
        eng::Input::Get().EndFrame();
    }
    CARAMORA_COUNT_FRAMES_STOP;
    state.counters["workers"] = static_cast<double>(runtime->Find(Caramora::FactoryAIManager::kObjectName)
                                                        ->GetComponent<Caramora::FactoryAIManager>()
                                                        ->WorkerCount());
    state.counters["chargeObjects"] = static_cast<double>(Caramora::ChargeAction::GetChargeActions().size());
    runtime.reset();
    std::filesystem::remove_all(DataDir());
}
BENCHMARK(BM_FactoryLifeFrame);

void BM_TenSimulatedMinutes(benchmark::State& state) {
    for (auto _ : state) {
        eng::ManualClock* clock = nullptr;
        auto runtime = BootedGame(clock);
        Play(*runtime, *clock, 600 * 60);
        runtime->Quit();
    }
}
BENCHMARK(BM_TenSimulatedMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
