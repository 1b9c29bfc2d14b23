#pragma once
// The backend inside the game's own process: a BackendServer on a free loopback port with its data
// in the game's data folder, so a single player is fully online without any server to run. Only the
// game's binaries link it; the game library never does.

#include <filesystem>
#include <memory>
#include <string>

namespace Caramora::Server {

class BackendServer;
class Clock;

class EmbeddedBackend {
public:
    // The folder inside the game's data folder that holds the backend's database and keys.
    static constexpr const char* kFolderName = "backend";
    // Optional settings for the embedded backend, read from its folder when present.
    static constexpr const char* kConfigFileName = "config.json";
    // The game's own table overrides inside its data folder; the backend sells what they describe.
    static constexpr const char* kTablesFolderName = "JsonData";

    // `contentDir` is the game's content folder (the leaderboards' bots come from it); may be empty.
    // `playClock`, when given, is the time of the player's side (BackendOptions::playClock).
    EmbeddedBackend(std::filesystem::path gameDataFolder, std::filesystem::path contentDir,
                    std::shared_ptr<const Clock> playClock = nullptr);
    ~EmbeddedBackend();
    EmbeddedBackend(const EmbeddedBackend&) = delete;
    EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

    // Starts serving on 127.0.0.1. Throws std::runtime_error when it cannot (folder, config, bind).
    void Start();
    // Stops serving and waits for the server's threads; also done by the destructor.
    void Stop();
    bool Running() const { return m_server != nullptr; }

    // "https://127.0.0.1:<port>"; empty while stopped.
    std::string BaseUrl() const;
    // The self-signed certificate the game's HTTP client must trust; empty while stopped.
    std::filesystem::path CertificatePath() const;
    std::filesystem::path DataDir() const { return m_dataDir; }

private:
    std::filesystem::path m_dataDir;
    std::filesystem::path m_contentDir;
    std::shared_ptr<const Clock> m_playClock;
    std::unique_ptr<BackendServer> m_server;
};

}  // namespace Caramora::Server
