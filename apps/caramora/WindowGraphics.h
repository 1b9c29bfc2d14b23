#pragma once
// The player's graphics settings as the window applies them: the frame-rate cap and vsync here, the
// shadows and post-processing in the renderer. Installed while the game runs in the window.

#include <chrono>

#include <nlohmann/json_fwd.hpp>

#include "src/persistence/PreferencesManager.h"

namespace eng {
class GlfwWindow;
class GlRenderer;
}  // namespace eng

namespace Caramora {

class WindowGraphics {
public:
    WindowGraphics(eng::GlfwWindow& window, eng::GlRenderer& renderer);
    ~WindowGraphics();
    WindowGraphics(const WindowGraphics&) = delete;
    WindowGraphics& operator=(const WindowGraphics&) = delete;

    // Waits out what is left of the frame begun at `start` under the frame-rate cap.
    void Pace(std::chrono::steady_clock::time_point start) const;
    // The settings in force, for --state-out.
    void Report(nlohmann::json& state) const;

private:
    void Apply(const PreferencesManager::GraphicsSettings& settings);

    eng::GlfwWindow& m_window;
    eng::GlRenderer& m_renderer;
    PreferencesManager::GraphicsSettings m_applied;
};

}  // namespace Caramora
