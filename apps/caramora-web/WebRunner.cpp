#include "apps/caramora-web/WebRunner.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/platform/WebCanvas.h"
#include "engine/platform/WebStorage.h"
#include "engine/render/GlRenderer.h"
#include "engine/script/ScriptPlayer.h"
#include "src/boot/Game.h"
#include "src/boot/HeadlessRunner.h"
#include "src/core/StateReport.h"
#include "src/interaction/TapController.h"
#include "src/tutorial/FTUEManager.h"

namespace Caramora {
namespace {

// The browser calls back through plain functions; there is one game per page.
WebRunner* g_runner = nullptr;

void InstallSound() {
    std::string error;
    if (auto device = eng::OpenAlDevice::Open(error)) {
        eng::AudioDevice::Install(std::move(device));
        return;
    }
    std::fprintf(stderr, "caramora: %s; playing without sound\n", error.c_str());
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The page shows the state report and the exit code; the browser test reads them from here.
EM_JS(void, caramora_report_finished, (int code, const char* state), {
    Module.caramoraState = UTF8ToString(state);
    Module.caramoraExit = code;
    if (Module.onCaramoraFinished) Module.onCaramoraFinished(code);
});

// The page takes the picture (a WebGL canvas keeps no frame to read back once it is shown) and
// clears Module.caramoraScreenshot when it has it.
EM_JS(void, caramora_request_screenshot, (const char* name), {
    Module.caramoraScreenshot = UTF8ToString(name);
    if (Module.onCaramoraScreenshot) Module.onCaramoraScreenshot(Module.caramoraScreenshot);
});

EM_JS(int, caramora_screenshot_pending, (), { return Module.caramoraScreenshot ? 1 : 0; });

// Browsers let sound play only after a gesture, and count the end of a touch (not its start, where
// emscripten's OpenAL listens) as one: the sound starts at the first lifted finger, click or key.
// clang-format off
EM_JS(void, caramora_start_sound_on_first_touch, (), {
    const gestures = ["touchend", "pointerup", "click", "keydown"];
    const resume = function() {
        let suspended = false;
        for (const id in AL.contexts) {
            const audio = AL.contexts[id].audioCtx;
            if (audio && audio.state !== "running") {
                suspended = true;
                audio.resume();
            }
        }
        if (!suspended) gestures.forEach(function(name) { document.removeEventListener(name, resume, true); });
    };
    gestures.forEach(function(name) { document.addEventListener(name, resume, true); });
});
// clang-format on

// Links open in a new tab, which knows nothing of the game's page.
EM_JS(void, caramora_open_link, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

// The bodies below are JavaScript, which clang-format would misread.
// clang-format off
// A reload or a closed tab brings pagehide, perhaps without a visibility change first; a page kept
// in the back-forward cache comes back with pageshow.
EM_JS(void, caramora_listen_for_page_hide, (), {
    window.addEventListener("pagehide", function() { _caramora_page_shown(0); });
    window.addEventListener("pageshow", function(event) {
        if (event.persisted && document.visibilityState === "visible") _caramora_page_shown(1);
    });
});

// The state report at any moment, for a test that reloads the page in the middle of play.
EM_JS(void, caramora_offer_state_now, (), {
    Module.caramoraStateNow = function() { return UTF8ToString(_caramora_state_now()); };
});
// clang-format on

EM_JS(void, caramora_report_first_frame, (), {
    Module.caramoraFirstFrameMs = performance.now();
    if (Module.onCaramoraFirstFrame) Module.onCaramoraFirstFrame();
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void caramora_page_shown(int shown) {
    if (g_runner) g_runner->Show(shown != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* caramora_state_now() {
    static std::string text;
    text = g_runner ? g_runner->StateNow() : std::string("{}");
    return text.c_str();
}

WebRunner::WebRunner(LaunchOptions options, BackendSettings backend)
    : m_options(std::move(options)), m_backend(std::move(backend)) {}

WebRunner::~WebRunner() = default;

bool WebRunner::Start() {
    std::string error;
    m_canvas = eng::WebCanvas::Open(error);
    if (m_canvas) m_renderer = eng::GlRenderer::Create(eng::Resources::DefaultContentRoot(), error);
    if (!m_renderer) {
        std::fprintf(stderr, "caramora: %s\n", error.c_str());
        return false;
    }
    InstallSound();
    caramora_start_sound_on_first_touch();
    eng::Browser::SetLauncher([](const std::vector<std::string>& argv) {
        if (argv.size() < 2) return false;
        caramora_open_link(argv[1].c_str());
        return true;
    });
    g_runner = this;
    eng::WebStorage::Mount(kDataFolder, &OnStorageLoaded);
    return true;
}

void WebRunner::OnStorageLoaded(bool stored) {
    if (!stored) std::fprintf(stderr, "caramora: the browser keeps no storage here; progress is not kept\n");
    g_runner->Boot();
}

void WebRunner::Boot() {
    FTUEManager::SkipTutorial(m_options.skipTutorial);
    eng::RuntimeOptions options;
    options.dataDir = m_options.dataDir.empty() ? std::filesystem::path(kDataFolder) : m_options.dataDir;
    options.http = m_backend.MakeHttpClient();
    auto clock = std::make_unique<eng::SystemClock>(m_options.clockOffsetSeconds);
    m_clock = clock.get();
    options.clock = std::move(clock);
    std::string error;
    m_script = HeadlessRunner::LoadScript(m_options,
                                          {[this](double s) { m_clock->AddOffset(s); },
                                           [](const std::filesystem::path& file, std::string&) {
                                               caramora_request_screenshot(file.filename().c_str());
                                               return true;
                                           },
                                           &TapController::ScriptTapProduction},
                                          error);
    if (!error.empty()) std::fprintf(stderr, "caramora: %s\n", error.c_str());
    m_runtime = std::make_unique<eng::Runtime>(std::move(options));
    m_report = std::make_unique<StateReport>();
    Game::Boot(*m_runtime);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &OnVisibility);
    caramora_listen_for_page_hide();
    caramora_offer_state_now();
    m_last = m_canvas->Time();
    emscripten_set_main_loop_arg(&OnFrame, this, 0, EM_FALSE);
}

void WebRunner::OnFrame(void* self) {
    static_cast<WebRunner*>(self)->Frame();
}

int WebRunner::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    static_cast<WebRunner*>(self)->Show(event->hidden == 0);
    return EM_FALSE;
}

void WebRunner::Show(bool shown) {
    // A hidden tab may be closed without warning: the game pauses (and saves) while it is away.
    if (!m_runtime || shown == !m_hidden) return;
    m_hidden = !shown;
    m_runtime->Pause(m_hidden);
}

std::string WebRunner::StateNow() {
    if (!m_runtime) return "{}";
    m_report->CaptureProviders();
    return StateReport::Text(m_report->ToJson(m_runtime->FrameCount(), m_runtime->GameTime()));
}

void WebRunner::Frame() {
    m_canvas->FollowPage();
    const double now = m_canvas->Time();
    const double dt = std::clamp(now - m_last, 1e-4, kMaxFrameSeconds);
    m_last = now;
    if (m_script && !WaitingForPicture(now)) {
        m_script->BeforeFrame(*m_runtime, dt);
        if (m_script->Finished()) return End();
    }
    m_runtime->Tick(dt);
    m_renderer->Render(*m_runtime);
    eng::Input::Get().EndFrame();
    if (!m_drawn) caramora_report_first_frame();
    m_drawn = true;
}

bool WebRunner::WaitingForPicture(double now) {
    if (!caramora_screenshot_pending()) {
        m_pictureAsked = -1;
        return false;
    }
    if (m_pictureAsked < 0) m_pictureAsked = now;
    // A page that takes no pictures must not hold the script for ever.
    return now - m_pictureAsked < kPictureWaitSeconds;
}

void WebRunner::End() {
    emscripten_cancel_main_loop();
    if (m_options.stateOut.empty()) m_options.stateOut = "/caramora-state.json";
    const int code = HeadlessRunner::Finish(*m_runtime, *m_report, m_options, m_script.get());
    caramora_report_finished(code, ReadFile(m_options.stateOut).c_str());
}

}  // namespace Caramora
