#pragma once
// Runs the game in the browser: the page's canvas, frames paced by the browser (it calls Frame()),
// the data folder in IndexedDB, OpenAL sound (started by the first touch or click, as browsers
// require) and the backend that served the page. With --script the scripted player plays, and at its
// end the state report is handed to the page (Module.caramoraState).

#include <memory>
#include <string>

#include "src/core/LaunchOptions.h"
#include "src/online/BackendSettings.h"

struct EmscriptenVisibilityChangeEvent;

namespace eng {
class GlRenderer;
class Runtime;
class ScriptPlayer;
class SystemClock;
class WebCanvas;
}  // namespace eng

namespace Caramora {

class StateReport;

class WebRunner {
public:
    static constexpr const char* kDataFolder = "/caramora";
    // The longest frame the game is handed, so a tab in the background is not one huge step.
    static constexpr double kMaxFrameSeconds = 1.0 / 3.0;
    // How long the script waits for the page to take a picture it asked for; the game goes on meanwhile.
    static constexpr double kPictureWaitSeconds = 30;

    WebRunner(LaunchOptions options, BackendSettings backend);
    ~WebRunner();
    // Loads the stored data folder, then boots and hands the frames to the browser; returns at once.
    // False (with a message on the console) when the page cannot run the game.
    bool Start();
    // The page was hidden (a tab switch, a reload, a closed tab) or shown again.
    void Show(bool shown);
    // The state report as it stands.
    std::string StateNow();

private:
    static void OnStorageLoaded(bool stored);
    static void OnFrame(void* self);
    static int OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    void Boot();
    void Frame();
    void End();
    // While the page takes an asked-for picture the script holds still, so the picture shows what it asked.
    bool WaitingForPicture(double now);

    LaunchOptions m_options;
    BackendSettings m_backend;
    std::unique_ptr<eng::WebCanvas> m_canvas;
    std::unique_ptr<eng::GlRenderer> m_renderer;
    std::unique_ptr<eng::Runtime> m_runtime;
    std::unique_ptr<StateReport> m_report;
    std::unique_ptr<eng::ScriptPlayer> m_script;
    eng::SystemClock* m_clock = nullptr;
    double m_last = 0;
    double m_pictureAsked = -1;
    bool m_drawn = false;
    bool m_hidden = false;
};

}  // namespace Caramora
