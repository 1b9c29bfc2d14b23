#include "server/EmbeddedBackend.h"

#include <stdexcept>

#include "server/BackendServer.h"
#include "server/ServerConfig.h"

namespace Caramora::Server {

EmbeddedBackend::EmbeddedBackend(std::filesystem::path gameDataFolder, std::filesystem::path contentDir)
    : m_dataDir(std::move(gameDataFolder) / kFolderName), m_contentDir(std::move(contentDir)) {}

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
    ServerConfig config = std::filesystem::exists(configFile) ? ServerConfig::Load(configFile)
                                                              : ServerConfig::FromJson(nullptr);
    BackendOptions options;
    options.dataDir = m_dataDir;
    options.host = "127.0.0.1";
    options.port = 0;
    options.contentDir = m_contentDir;
    options.tablesOverrideDir = m_dataDir.parent_path() / kTablesFolderName;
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
