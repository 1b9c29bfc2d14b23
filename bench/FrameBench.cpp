// Cost of one headless frame of the booted game (in the world of a new and of a late save, and with
// the upgrades menu open over it), and of ten simulated minutes.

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
#include "src/persistence/ProfileManager.h"
#include "src/staff/StaffManager.h"
#include "src/ui/FullScreenMenuContainer.h"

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
        for (int level = 0; level < 40; ++level) profile->IncrementFactoryUpgradeLevel(line.GetUniqueIdentifier());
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
