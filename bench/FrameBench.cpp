// Cost of one headless frame of the booted game (in the world, and with the upgrades menu open over
// it), of a busy late-game factory's frame, and of ten simulated minutes.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "src/boot/Game.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/interaction/ChargeAction.h"
#include "src/persistence/ProfileManager.h"
#include "src/scenes/FactoryLifePrefabs.h"
#include "src/staff/StaffManager.h"
#include "src/world/FactoryAIManager.h"
#include "src/world/SweetSpawnerController.h"
#include "src/world/WaypointManager.h"
#include "src/ui/FullScreenMenuContainer.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

std::unique_ptr<eng::Runtime> BootedGame(eng::ManualClock*& clock) {
    eng::Log::SetConsoleLevel(eng::LogLevel::Error);
    eng::RuntimeOptions options;
    options.dataDir =
        std::filesystem::temp_directory_path() / ("caramora-bench-" + std::to_string(::getpid()));
    auto owned = std::make_unique<eng::ManualClock>(eng::ManualClock::StartingNow(0));
    clock = owned.get();
    options.clock = std::move(owned);
    auto runtime = std::make_unique<eng::Runtime>(std::move(options));
    Caramora::Game::Boot(*runtime);
    // Past the boot and the intro, so the frames measured are ordinary play.
    for (int i = 0; i < 600; ++i) {
        clock->Advance(kStep);
        runtime->Tick(kStep);
    }
    return runtime;
}

// One frame as a headless run plays it: the game's frame, then the null renderer's pass over the
// world and every canvas (the same layout and culling work the window's renderer does).
void BM_HeadlessFrame(benchmark::State& state) {
    eng::ManualClock* clock = nullptr;
    auto runtime = BootedGame(clock);
    if (state.range(0) == 1) {
        // The menu a player spends most time in: eleven machine rows, each updating its quotes.
        Caramora::FullScreenMenuContainer::Show(Caramora::FullScreenMenuArgs(Caramora::eUpgradesMenu, 0));
        for (int i = 0; i < 60; ++i) {
            clock->Advance(kStep);
            runtime->Tick(kStep);
        }
    }
    eng::NullRenderer renderer;
    for (auto _ : state) {
        clock->Advance(kStep);
        runtime->Tick(kStep);
        renderer.Render(*runtime);
        eng::Input::Get().EndFrame();
    }
}
BENCHMARK(BM_HeadlessFrame)->ArgName("upgradesMenu")->Arg(0)->Arg(1);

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
        tree.transform().localPosition = {static_cast<float>(i % 8) * 6 - 20, 0, static_cast<float>(i / 8) * 6};
        FactoryLifePrefabs::Chargeable(tree, static_cast<int>(ChargeAction::Type::Tree), 3, 2);
    }
    auto& road = scene.CreateObject("BenchRoad").AddComponent<WaypointManager>();
    road.looping = true;
    for (int i = 0; i < 8; ++i) {
        eng::Object& point = scene.CreateObject("BenchPoint");
        point.transform().localPosition = {static_cast<float>(i % 2) * 30 - 15, 0, static_cast<float>(i / 2) * 10 - 30};
        road.waypointNodes.emplace_back(point);
    }
    for (int i = 0; i < 10; ++i) {
        eng::Object& car = scene.CreateObject("BenchCar");
        car.AddComponent<WaypointAgent>();
        road.AddEntity(car);
    }
}

void BM_FactoryLifeFrame(benchmark::State& state) {
    eng::ManualClock* clock = nullptr;
    auto runtime = BootedGame(clock);
    FillTheFactory(*runtime);
    for (int i = 0; i < 120; ++i) {
        clock->Advance(kStep);
        runtime->Tick(kStep);
    }
    for (auto _ : state) {
        clock->Advance(kStep);
        runtime->Tick(kStep);
        eng::Input::Get().EndFrame();
    }
    state.counters["workers"] = static_cast<double>(
        runtime->Find(Caramora::FactoryAIManager::kObjectName)->GetComponent<Caramora::FactoryAIManager>()->WorkerCount());
    state.counters["chargeObjects"] = static_cast<double>(Caramora::ChargeAction::GetChargeActions().size());
}
BENCHMARK(BM_FactoryLifeFrame);

void BM_TenSimulatedMinutes(benchmark::State& state) {
    for (auto _ : state) {
        eng::ManualClock* clock = nullptr;
        auto runtime = BootedGame(clock);
        for (int i = 0; i < 600 * 60; ++i) {
            clock->Advance(kStep);
            runtime->Tick(kStep);
        }
        runtime->Quit();
    }
}
BENCHMARK(BM_TenSimulatedMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
