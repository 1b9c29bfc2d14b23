// Cost of one headless frame of the booted game (in the world, and with the upgrades menu open over
// it), and of ten simulated minutes.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/NullRenderer.h"
#include "src/boot/Game.h"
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
