// Cost of one frame of a late-game factory with every economy manager at work: staff settings on
// every row, an accident in progress, both timed boosts running, steady tapping, money paid in.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "src/boosts/BoostsManager.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/economy/CurrencyManager.h"
#include "src/interaction/TapController.h"
#include "src/persistence/ProfileManager.h"
#include "src/persistence/StatsManager.h"
#include "src/scenes/MenuPrefabs.h"
#include "src/staff/AccidentManager.h"
#include "src/staff/StaffManager.h"
#include "src/ui/MenuManager.h"
#include "src/ui/UiBuilder.h"
#include "tests/common/BoughtValues.h"

namespace {

// Frame gives this one step to both the clock and Tick, so the two advance together.
constexpr double kStep = 1.0 / 60.0;

// A runtime holding just the managers this benchmark needs. The constructor builds the scene,
// plays one frame, sends the two preloader events and then applies LateGame, so the boosts and
// staff are in place before the first measured frame. The process id in the directory's name keeps
// two runs at once from sharing a save.
struct LateGameFactory {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("caramora-economy-bench-" + std::to_string(::getpid()));
    // Borrowed: the runtime's options take ownership of the clock, so this pointer is good only
    // while the runtime lives.
    eng::ManualClock* clock = nullptr;
    std::unique_ptr<eng::Runtime> runtime;
    // Null until the scene's builder has run; it then points at a component that belongs to the
    // scene.
    Caramora::TapController* tap = nullptr;

    LateGameFactory() {
        using namespace Caramora;
        eng::Log::SetConsoleLevel(eng::LogLevel::Error);
        eng::RuntimeOptions options;
        options.dataDir = dir;
        auto owned = std::make_unique<eng::ManualClock>(eng::ManualClock::StartingNow(0));
        clock = owned.get();
        options.clock = std::move(owned);
        runtime = std::make_unique<eng::Runtime>(std::move(options));
        // The builder captures this and writes tap through it, so the factory must stay at one
        // address.
        runtime->Scenes().Register("Factory", [this](eng::Scene& s) {
            s.CreateObject("GlobalController").AddComponent<GlobalController>();
            s.CreateObject("EventManager").AddComponent<Orlu::Events::EventManager>();
            s.CreateObject("DataManager").AddComponent<DataManager>();
            s.CreateObject("ProfileManager").AddComponent<ProfileManager>();
            s.CreateObject("StatsManager").AddComponent<StatsManager>();
            s.CreateObject("CurrencyManager").AddComponent<CurrencyManager>();
            s.CreateObject("StaffManager").AddComponent<StaffManager>();
            s.CreateObject("AccidentManager").AddComponent<AccidentManager>();
            s.CreateObject("BoostsManager").AddComponent<BoostsManager>();
            // Accidents strike through the menu stack.
            eng::Object& menus =
                UiBuilder::Canvas(s.CreateObject("MenuManager"), MenuPrefabs::kMenuSortingOrder);
            MenuPrefabs::Assign(menus.AddComponent<MenuManager>(), eng::Runtime::Get().GetResources());
            tap = &s.CreateObject(TapController::kObjectName).AddComponent<TapController>();
        });
        runtime->Scenes().LoadScene("Factory");
        Frame();
        // The event manager is itself a component of the scene, so the bus can be used only after
        // the scene is loaded.
        auto& bus = Orlu::Events::EventManager::Instance();
        bus.SendEvent(EventNames::m_PreloaderFinished);
        bus.SendEvent(EventNames::m_AfterPreloaderFinished);
        LateGame();
    }
    ~LateGameFactory() {
        // Members are destroyed only after this body ends, so without the reset the runtime would
        // still be alive while its data directory is deleted.
        runtime.reset();
        std::filesystem::remove_all(dir);
    }

    void LateGame() {
        using namespace Caramora;
        ProfileManager* profile = GlobalController::ProfileManager();
        testing_support::AddRateOfProduction(*profile, 2.5e9);
        testing_support::AddSweetValue(*profile, 4.0e7);
        for (CaramoraUpgradesSet& line : GlobalController::DataManager()->GetCopyTransportSlotUpgrades())
            profile->IncrementTransportSlotUpgradeLevel(line.GetUniqueIdentifier());
        StaffManager* staff = GlobalController::StaffManager();
        for (const StaffManagementData& row : *staff->Records()) staff->UpdateIncrement(row.m_uid, 1);
        AccidentManager::m_IsAccidentActive = true;
        BoostsManager* boosts = GlobalController::BoostsManager();
        // A million seconds is sixty million frames of kStep, so neither boost runs out while
        // frames are being measured.
        boosts->BoostDoubleProductionForXSeconds(1'000'000, 10);
        boosts->BoostAutoTapsForXSeconds(4, 1'000'000, 10);
        TapController::FTUEUnlimitedTapsFlag(true);
    }

    void Frame() {
        // The clock moves first, so whatever reads the time during the tick sees this frame's time
        // and not the last one's.
        clock->Advance(kStep);
        runtime->Tick(kStep);
    }
};

void BM_LateGameEconomyFrame(benchmark::State& state) {
    LateGameFactory factory;
    // Two seconds of game time (120 frames of 1/60) pass untimed, which keeps the first frames
    // after the setup out of the result.
    for (int i = 0; i < 120; ++i) factory.Frame();
    for (auto _ : state) {
        // One tap before each frame makes sixty taps per second of game time; the tap's own cost
        // is part of the measured time.
        factory.tap->ProductionButtonClicked();
        factory.Frame();
    }
    benchmark::DoNotOptimize(Caramora::TapController::GetCurrentCashRatePerSecond());
}
BENCHMARK(BM_LateGameEconomyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
