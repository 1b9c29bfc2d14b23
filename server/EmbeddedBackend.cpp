#include "server/EmbeddedBackend.h"

#include <stdexcept>

#include "server/BackendServer.h"
#include "server/ServerConfig.h"

namespace Caramora::Server {

namespace {

// On loopback only this player reaches the server, so its stand-in store is on unless the folder's own
// settings say otherwise.
nlohmann::ordered_json EmbeddedDefaults(const std::filesystem::path& configFile) {
    nlohmann::ordered_json config = {{"sandboxStore", {{"enabled", true}}}};
    // The file is merged key by key over the default, so its values win, keys it omits keep the
    // default, and a null removes a key.
    if (std::filesystem::exists(configFile)) config.merge_patch(ServerConfig::ReadFile(configFile));
    return config;
}

}  // namespace

EmbeddedBackend::EmbeddedBackend(std::filesystem::path gameDataFolder, std::filesystem::path contentDir,
                                 std::shared_ptr<const Clock> playClock)
    : m_dataDir(std::move(gameDataFolder) / kFolderName),
      m_contentDir(std::move(contentDir)),
      m_playClock(std::move(playClock)) {}

EmbeddedBackend::~EmbeddedBackend() {
    Stop();
}

void EmbeddedBackend::Start() {
    if (m_server) return;
    std::error_code error;
    std::filesystem::create_directories(m_dataDir, error);
    if (error)
        throw std::runtime_error("cannot create the backend folder " + m_dataDir.string() + ": " +
                                 error.message());
    const std::filesystem::path configFile = m_dataDir / kConfigFileName;
    ServerConfig config = ServerConfig::FromJson(EmbeddedDefaults(configFile));
    BackendOptions options;
    options.dataDir = m_dataDir;
    options.host = "127.0.0.1";
    options.port = 0;
    options.contentDir = m_contentDir;
    options.tablesOverrideDir = m_dataDir.parent_path() / kTablesFolderName;
    options.playClock = m_playClock;
    auto server = std::make_unique<BackendServer>(std::move(config), std::move(options));
    server->Start();
    m_server = std::move(server);
}

void EmbeddedBackend::Stop() {
    if (!m_server) return;
    m_server->Stop();
    m_server.reset();
}

std::string EmbeddedBackend::BaseUrl() const {
    return m_server ? m_server->BaseUrl() : "";
}

std::filesystem::path EmbeddedBackend::CertificatePath() const {
    return m_server ? m_server->CertificatePath() : std::filesystem::path();
}

}  // namespace Caramora::Server
