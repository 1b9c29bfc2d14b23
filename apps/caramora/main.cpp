// caramora: the game.

#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "apps/caramora/WindowRunner.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Resources.h"
#include "server/Clock.h"
#include "server/ContentCatalog.h"
#include "server/EmbeddedBackend.h"
#include "server/ServerConfig.h"
#include "src/boot/HeadlessRunner.h"
#include "src/core/LaunchOptions.h"
#include "src/data/DataCheck.h"
#include "src/online/BackendSettings.h"

namespace {

// Written by the signal handler and read by the runner's loop, hence atomic.
std::atomic<bool> g_interrupted{false};

// Does no more than raise the flag, as little else is allowed in a signal handler. The window loop
// sees it at its next check and then finishes normally.
void OnSignal(int) {
    g_interrupted = true;
}

// The catalog the built-in backend of this data folder would sell (its own settings included), held
// against the tables the game reads.
Caramora::DataCheck::CatalogCheck EmbeddedCatalogCheck(const std::filesystem::path& dataDir) {
    // The folder is captured by value because the check runs after this function has returned.
    return [dataDir](const std::filesystem::path& contentDir, const std::filesystem::path& overrides) {
        using namespace Caramora::Server;
        const auto configFile = dataDir / EmbeddedBackend::kFolderName / EmbeddedBackend::kConfigFileName;
        try {
            ServerConfig config = std::filesystem::exists(configFile) ? ServerConfig::Load(configFile)
                                                                      : ServerConfig::FromJson(nullptr);
            return ContentCatalog::Fill(config, ContentCatalog::Read(contentDir, overrides));
        } catch (const std::exception& e) {
            // A settings file or table that throws becomes a one-entry list, the same type Fill
            // returns, so the caller gets it as a result and not as an exception.
            return std::vector<std::string>{e.what()};
        }
    };
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = Caramora::LaunchOptions::Parse({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "caramora: " << error << '\n';
        return 2;
    }
    if (options->help) {
        std::cout << Caramora::LaunchOptions::HelpText();
        return 0;
    }
    if (options->checkData) {
        const auto dataDir = options->dataDir.empty() ? eng::DataFolder::DefaultRoot() : options->dataDir;
        return Caramora::DataCheck::Run(eng::Resources::DefaultContentRoot(), dataDir, std::cout,
                                        EmbeddedCatalogCheck(dataDir));
    }
    // Lives until the game has quit, so the last saves and posts still reach it.
    std::optional<Caramora::Server::EmbeddedBackend> embedded;
    auto backend = Caramora::BackendSettings::Offline();
    if (!options->offline && !options->backend.empty()) {
        auto chosen = Caramora::BackendSettings::FromAddress(options->backend, error);
        if (!chosen) {
            std::cerr << "caramora: --backend: " << error << '\n';
            return 2;
        }
        backend = *chosen;
        if (!options->backendCa.empty()) {
            if (!std::filesystem::is_regular_file(options->backendCa)) {
                std::cerr << "caramora: --backend-ca: cannot read " << options->backendCa.string() << '\n';
                return 2;
            }
            backend.caFile = options->backendCa.string();
        }
    } else if (!options->offline) {
        const auto dataDir = options->dataDir.empty() ? eng::DataFolder::DefaultRoot() : options->dataDir;
        try {
            // A simulated run plays minutes in a moment of real time: the backend's side of play (the
            // rate limits, the bots' race) follows the game's clock, so the run meets what a device
            // would over that time, on any machine.
            std::shared_ptr<Caramora::Server::ManualClock> gameClock;
            // It starts where the game's clock will, so the bots' race counts from the same minute.
            if (options->headless && options->SimulatesTime())
                gameClock = std::make_shared<Caramora::Server::ManualClock>(
                    Caramora::Server::SystemClock(std::llround(options->clockOffsetSeconds * 1000)).NowMs());
            embedded.emplace(dataDir, eng::Resources::DefaultContentRoot(), gameClock);
            embedded->Start();
            backend = Caramora::BackendSettings::OwnServer(embedded->BaseUrl(),
                                                           embedded->CertificatePath().string());
            if (gameClock) backend.keepTime = [gameClock](std::int64_t ms) { gameClock->Set(ms); };
        } catch (const std::exception& e) {
            std::cerr << "caramora: the built-in backend did not start (" << e.what()
                      << "); playing offline\n";
            embedded.reset();
        }
    }
    backend.Apply();

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!options->headless) {
        const int code = Caramora::WindowRunner(*options, backend).Run(g_interrupted);
        if (code >= 0) return code;
        std::cerr << "caramora: no display could be opened; running headless\n";
    }
    return Caramora::HeadlessRunner(*options, backend).Run(g_interrupted);
}
