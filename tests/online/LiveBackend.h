#pragma once
// The real backend embedded in the test process, and game runs that talk to it with the game's own
// HTTP client, pumping frames until the answers they wait for have come.

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Runtime.h"
#include "server/EmbeddedBackend.h"
#include "src/online/BaaSManager.h"

namespace online_testing {

// A folder under the system's temporary directory, removed at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// One launch of the game on the device whose data folder is `deviceFolder`: a runtime with the
// libcurl client trusting the backend's certificate, and either a lone BaaSManager or the whole game.
class GameRun {
public:
    enum class Launch { BackendOnly, WholeGame };

    GameRun(const std::filesystem::path& deviceFolder, const Caramora::Server::EmbeddedBackend& backend,
            Launch launch = Launch::BackendOnly);
    ~GameRun();

    eng::Runtime& Runtime() { return *m_runtime; }
    // The session manager; in a whole game, absent until the boot has switched it on.
    Caramora::BaaSManager& Backend();
    // Runs frames (a 60th of a second of game time each, with a short real pause so the server's
    // threads can answer) until `done` holds; false when a real minute passes first.
    bool PumpUntil(const std::function<bool()>& done);

private:
    std::unique_ptr<eng::Runtime> m_runtime;
    eng::ManualClock* m_clock = nullptr;
    Caramora::BaaSManager* m_backend = nullptr;
};

}  // namespace online_testing
