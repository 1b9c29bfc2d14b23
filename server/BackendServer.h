#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "server/Clock.h"
#include "server/HttpRouter.h"
#include "server/ServerConfig.h"

namespace Caramora::Server {

class Database;
class BoardIndex;
class HttpServer;
class Services;
class StaticSite;

struct BackendOptions {
    std::filesystem::path dataDir;  // database, keys, feedback and uploads live here
    // "postgresql://...": accounts, data, statistics, sessions and request budgets there, shared by every
    // server on it; empty: SQLite in the data folder
    std::string databaseUrl;
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port (see BackendServer::Port)
    bool useTls = true;
    std::string tlsCertPath;  // both empty: a self-signed certificate in the data folder
    std::string tlsKeyPath;
    std::filesystem::path contentDir;         // the game's content: bots, products and themes; may be empty
    std::filesystem::path tablesOverrideDir;  // tables that win over the content's (the game's own overrides)
    std::filesystem::path webRoot;            // the browser build of the game, served at /play/; empty: none
    std::shared_ptr<const Clock> clock;       // the system clock when null
    // The time of the players' side: the rate limits of their calls and forms, and the bots' race on the
    // efficiency board; `clock` when null. The game's built-in backend follows the game's own clock
    // while the game simulates its time, so the run meets what a device would over that time.
    std::shared_ptr<const Clock> playClock;
    std::string redisAddress;  // "host:port": the leaderboards on that Redis; empty: in this process
    std::string redisKeyPrefix = "caramora:";  // before every key, so one Redis can serve several titles
    // The operator's API and console on a listener of their own; off unless set. Port 0: any free port.
    bool adminEnabled = false;
    std::string adminHost = "127.0.0.1";
    int adminPort = 0;
};

// The local backend as one object: opens the data folder, serves PlayFab's Client API and the side
// endpoints over HTTPS on its own threads, and stops cleanly. The game embeds it; caramora-server runs it.
class BackendServer {
public:
    BackendServer(ServerConfig config, BackendOptions options);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Binds and starts serving; returns the bound port. Throws std::runtime_error when it cannot bind.
    int Start();
    void Stop();

    int Port() const { return m_port; }
    // The admin listener's port (0 when it is off), and its base URL.
    int AdminPort() const { return m_adminPort; }
    std::string AdminBaseUrl() const;
    // The file holding the title's secret key, for the operator.
    std::filesystem::path SecretKeyPath() const;
    // "https://127.0.0.1:<port>" (or http:// without TLS).
    std::string BaseUrl() const;
    // The certificate clients should trust for this server.
    std::filesystem::path CertificatePath() const;
    // The storage, for tools and benchmarks that fill it directly.
    Database& Storage();
    // The boards in memory, which writes made through Storage() stage their moves into.
    BoardIndex& Boards();
    // One whole request, as raw bytes, answered as a connection would answer it (for tests and fuzzing;
    // the server need not be started).
    HttpReply Answer(std::string_view requestBytes) const;

private:
    void BuildRoutes();
    // POST /Admin/<Call>, on the admin listener only.
    void BuildAdminRoutes();
    std::unique_ptr<HttpServer> MakeHttp(const HttpRouter& router, int workers) const;
    static std::string Url(bool tls, const std::string& host, int port);
    // GET /play/...: the files of `webRoot`.
    void AddSiteRoutes();
    // Once a second: marks reminders whose moment has come as delivered and forgets expired sessions.
    void Maintain();

    ServerConfig m_config;
    BackendOptions m_options;
    std::unique_ptr<Services> m_services;
    HttpRouter m_router;
    std::unique_ptr<StaticSite> m_site;
    std::unique_ptr<HttpServer> m_http;
    HttpRouter m_adminRouter;
    std::unique_ptr<HttpServer> m_adminHttp;
    int m_adminPort = 0;
    std::thread m_maintenance;
    std::mutex m_stopMutex;
    std::condition_variable m_stopSignal;
    bool m_stopping = false;
    int m_port = 0;
};

}  // namespace Caramora::Server
