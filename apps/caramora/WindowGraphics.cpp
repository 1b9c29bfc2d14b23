/*
 * Carries the player's graphics settings to the window and the renderer. The constructor registers
 * a sink with the current PreferencesManager; settings that reach it go through Apply, which keeps
 * the copy that Pace and Report read.
 */
#include "apps/caramora/WindowGraphics.h"

#include <nlohmann/json.hpp>
#include <thread>

#include "engine/platform/GlfwWindow.h"
#include "engine/render/GlRenderer.h"

namespace Caramora {

WindowGraphics::WindowGraphics(eng::GlfwWindow& window, eng::GlRenderer& renderer)
    : m_window(window), m_renderer(renderer) {
    if (PreferencesManager* preferences = PreferencesManager::Current()) {
        preferences->SetGraphicsSink([this](const PreferencesManager::GraphicsSettings& s) { Apply(s); });
        preferences->ApplyGraphicsSettings();
    }
}

WindowGraphics::~WindowGraphics() {
    // The sink holds a pointer to this object, so it must be gone before the object is.
    if (PreferencesManager* preferences = PreferencesManager::Current()) preferences->SetGraphicsSink({});
}

void WindowGraphics::Pace(std::chrono::steady_clock::time_point start) const {
    // At 60 frames a second the wake-up time is about 16.7 ms after start; if that has passed,
    // this returns at once.
    std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / m_applied.targetFrameRate));
}

void WindowGraphics::Report(nlohmann::json& state) const {
    state["windowGraphics"] = {{"targetFrameRate", m_applied.targetFrameRate},
                               {"vSyncCount", m_applied.vSyncCount},
                               {"shadows", m_applied.shadows},
                               {"postFx", m_applied.postFx}};
}

void WindowGraphics::Apply(const PreferencesManager::GraphicsSettings& settings) {
    m_applied = settings;
    m_window.SetSwapInterval(settings.vSyncCount);
    m_renderer.SetEffects({settings.shadows, settings.postFx});
}

}  // namespace Caramora
