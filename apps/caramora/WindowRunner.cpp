#include "apps/caramora/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <vector>

#include "apps/caramora/WindowGraphics.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/GlfwWindow.h"
#include "engine/platform/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/render/GlRenderer.h"
#include "src/boot/Game.h"
#include "src/boot/HeadlessRunner.h"
#include "src/core/StateReport.h"
#include "src/interaction/TapController.h"
#include "src/tutorial/FTUEManager.h"

namespace Caramora {
namespace {

// The time each window frame takes (events, game frame, drawing, swap), for --state-out.
class FrameTimes {
public:
    void Add(double ms) { m_ms.push_back(ms); }
    void Report(nlohmann::json& state) const {
        // Without frames there is nothing to index, and size() - 1 below would wrap around.
        if (m_ms.empty()) return;
        std::vector<double> sorted = m_ms;
        std::sort(sorted.begin(), sorted.end());
        // Picks a measured value by rounding the index down, without interpolation: of 10 frames
        // the median is index 4 (4.5 cut) and p95 is index 8 (8.55 cut).
        const auto at = [&sorted](double share) {
            return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
        };
        state["windowFrameMs"] = {{"median", at(0.5)}, {"p95", at(0.95)}, {"frames", sorted.size()}};
    }

private:
    std::vector<double> m_ms;
};

void InstallSound() {
    std::string error;
    if (auto device = eng::OpenAlDevice::Open(error)) {
        eng::AudioDevice::Install(std::move(device));
        return;
    }
    std::cerr << "caramora: " << error << "; playing without sound\n";
}

constexpr const char* kWidthKey = "WindowWidth";
constexpr const char* kHeightKey = "WindowHeight";

}  // namespace

// Each side is checked alone: a stored width outside kMin to kMax falls back to 1280 while a valid
// height is kept.
WindowSize WindowRunner::RememberedSize(const std::filesystem::path& dataDir) {
    const eng::DataFolder folder(dataDir.empty() ? eng::DataFolder::DefaultRoot() : dataDir);
    const eng::PreferenceStore preferences(&folder);
    const auto side = [&preferences](const char* key, int fallback) {
        const int v = preferences.GetInt(key, fallback);
        return v >= WindowSize::kMin && v <= WindowSize::kMax ? v : fallback;
    };
    return {side(kWidthKey, kWidth), side(kHeightKey, kHeight)};
}

int WindowRunner::Run(const std::atomic<bool>& interrupted) {
    FTUEManager::SkipTutorial(m_options.skipTutorial);
    std::string error;
    // An asked-for size is taken as it is; the remembered one shrinks to fit this screen.
    const WindowSize size = m_options.window.value_or(RememberedSize(m_options.dataDir));
    auto window = eng::GlfwWindow::Open(size.width, size.height, !m_options.window, "Caramora", error);
    eng::Screen::SetPixelsPerPoint(static_cast<float>(m_options.pixelRatio));
    if (!window) {
        std::cerr << "caramora: " << error << '\n';
        return -1;
    }
    auto renderer = eng::GlRenderer::Create(eng::Resources::DefaultContentRoot(), error);
    if (!renderer) {
        std::cerr << "caramora: " << error << '\n';
        return 1;
    }
    InstallSound();

    eng::RuntimeOptions options;
    options.dataDir = m_options.dataDir;
    options.http = m_backend.MakeHttpClient();
    auto owned = std::make_unique<eng::SystemClock>(m_options.clockOffsetSeconds);
    eng::SystemClock* clock = owned.get();
    options.clock = std::move(owned);
    auto script =
        HeadlessRunner::LoadScript(m_options,
                                   {[clock](double s) { clock->AddOffset(s); },
                                    [&renderer](const std::filesystem::path& file, std::string& why) {
                                        return renderer->Screenshot(file, why);
                                    },
                                    &TapController::ScriptTapProduction,
                                    {}},
                                   error);
    if (!error.empty()) {
        std::cerr << "caramora: " << error << '\n';
        return 2;
    }

    int code = 0;
    {
        eng::Runtime runtime(std::move(options));
        StateReport report;
        Game::Boot(runtime);
        FrameTimes frameTimes;
        const WindowGraphics graphics(*window, *renderer);
        StateReport::SetProvider("window", [&frameTimes, &graphics](nlohmann::json& state) {
            frameTimes.Report(state);
            graphics.Report(state);
        });
        double last = window->Time();
        while (!interrupted && !window->ShouldClose() && !runtime.QuitRequested()) {
            const auto frameStart = std::chrono::steady_clock::now();
            window->PollEvents();
            const double now = window->Time();
            const double dt = std::clamp(now - last, 1e-4, kMaxFrameSeconds);
            last = now;
            if (script) {
                script->BeforeFrame(runtime, dt);
                if (script->Finished()) break;
            }
            runtime.Tick(dt);
            renderer->Render(runtime);
            window->SwapBuffers();
            eng::Input::Get().EndFrame();
            frameTimes.Add(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart)
                    .count());
            graphics.Pace(frameStart);
        }
        if (!m_options.window) {
            int width = 0, height = 0;
            window->Size(width, height);
            runtime.Preferences().SetInt(kWidthKey, width);
            runtime.Preferences().SetInt(kHeightKey, height);
        }
        code = HeadlessRunner::Finish(runtime, report, m_options, script.get());
        StateReport::RemoveProvider("window");
    }
    eng::AudioDevice::Install(nullptr);
    return code;
}

}  // namespace Caramora
