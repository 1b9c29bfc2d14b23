#include "tests/online/LiveBackend.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include <stdlib.h>

#include "engine/core/Object.h"
#include "src/boot/Game.h"
#include "src/core/GlobalController.h"
#include "src/online/BackendSettings.h"

namespace online_testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "caramora-online-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

GameRun::GameRun(const std::filesystem::path& deviceFolder, const Caramora::Server::EmbeddedBackend& backend,
                 Launch launch) {
    const auto settings =
        Caramora::BackendSettings::OwnServer(backend.BaseUrl(), backend.CertificatePath().string());
    settings.Apply();
    eng::RuntimeOptions options;
    options.dataDir = deviceFolder;
    auto clock = std::make_unique<eng::ManualClock>(eng::ManualClock::StartingNow(0));
    m_clock = clock.get();
    options.clock = std::move(clock);
    options.http = settings.MakeHttpClient();
    m_runtime = std::make_unique<eng::Runtime>(std::move(options));
    if (launch == Launch::WholeGame)
        Caramora::Game::Boot(*m_runtime);
    else
        m_backend = &m_runtime->Scenes()
                         .Persistent()
                         .CreateObject("BaaSManager")
                         .AddComponent<Caramora::BaaSManager>();
}

Caramora::BaaSManager& GameRun::Backend() {
    if (!m_backend) m_backend = Caramora::GlobalController::BaaSManager();
    if (!m_backend) throw std::logic_error("the backend session is not switched on yet");
    return *m_backend;
}

GameRun::~GameRun() {
    m_runtime.reset();
    Caramora::BackendSettings::Offline().Apply();
}

bool GameRun::PumpUntil(const std::function<bool()>& done) {
    // Generous, for a loaded machine: only a failing run waits it out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    constexpr double kFrame = 1.0 / 60.0;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        m_clock->Advance(kFrame);
        m_runtime->Tick(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace online_testing
