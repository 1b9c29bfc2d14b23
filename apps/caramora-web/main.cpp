// caramora in the browser: the same game, its backend the server that served the page.

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "apps/caramora-web/WebRunner.h"
#include "src/core/LaunchOptions.h"
#include "src/online/BackendSettings.h"

namespace {

// The page's own server (caramora-server --web-root); offline when the page was opened from a file.
Caramora::BackendSettings PageBackend(const Caramora::LaunchOptions& options) {
    if (options.offline) return Caramora::BackendSettings::Offline();
    std::string error;
    if (!options.backend.empty()) {
        if (auto chosen = Caramora::BackendSettings::FromAddress(options.backend, error)) return *chosen;
        std::fprintf(stderr, "caramora: %s; playing offline\n", error.c_str());
        return Caramora::BackendSettings::Offline();
    }
    const std::string origin = emscripten_run_script_string("location.origin");
    if (origin.rfind("http://", 0) != 0 && origin.rfind("https://", 0) != 0)
        return Caramora::BackendSettings::Offline();
    return Caramora::BackendSettings::OwnServer(origin);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = Caramora::LaunchOptions::Parse({argv + 1, argv + argc}, error);
    if (!options) {
        std::fprintf(stderr, "caramora: %s\n", error.c_str());
        return 2;
    }
    const auto backend = PageBackend(*options);
    backend.Apply();
    // Lives as long as the page: the browser calls its frames after main has returned.
    static Caramora::WebRunner runner(*options, backend);
    return runner.Start() ? 0 : 1;
}
