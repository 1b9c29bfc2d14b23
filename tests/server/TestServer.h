#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

#include "server/BackendServer.h"
#include "server/Clock.h"

namespace Caramora::Server::Testing {

// A fresh folder under the system's temporary directory, removed again at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The process's resident memory, in bytes.
size_t ResidentBytes();

struct Reply {
    int status = 0;  // 0 when the connection failed
    nlohmann::json body;
    std::string text;
    std::string retryAfter;  // the Retry-After header, when sent
};

// A client library's answer as the tests read it.
Reply ToReply(const httplib::Result& result);

// An HTTPS client that trusts exactly the test server's certificate.
class TestClient {
public:
    TestClient(const std::string& baseUrl, const std::filesystem::path& caFile);

    Reply Post(const std::string& path, const nlohmann::json& body, const std::string& ticket = "");
    Reply PostRaw(const std::string& path, const std::string& body, const std::string& contentType,
                  const std::string& ticket = "");
    Reply PostForm(const std::string& path, const httplib::MultipartFormDataItems& items);
    Reply Get(const std::string& path, const std::string& ticket = "");
    // Logs a device in (creating its account) and returns {ticket, PlayFabId}.
    std::pair<std::string, std::string> Login(const std::string& deviceId);

private:
    std::unique_ptr<httplib::Client> m_client;
};

// The backend on an ephemeral loopback port with its own data folder and a clock the test moves.
class TestServer {
public:
    static constexpr int64_t kStartMs = 1'800'000'000'000;  // 2027-01-15T08:00:00Z, on an hour boundary

    // `admin`: the operator's listener too, on a port of its own.
    explicit TestServer(const nlohmann::json& config = nlohmann::json::object(), bool admin = false);
    ~TestServer();

    ManualClock& Clock() { return *m_clock; }
    BackendServer& Backend() { return *m_server; }
    TestClient& Client() { return *m_client; }
    const std::filesystem::path& DataDir() const { return m_dir.Path(); }
    // Stops the server and starts a new one on the same data folder (a restart), with `config` when given.
    void Restart(const nlohmann::json& config = nullptr);
    // From the next start on, the players' side runs on `clock` (BackendOptions::playClock).
    void PlayOn(std::shared_ptr<ManualClock> clock) { m_playClock = std::move(clock); }

    // Test settings: no rate limit unless a test sets one, and the defaults otherwise.
    static nlohmann::json BaseConfig(const nlohmann::json& overrides);
    // Copies keys made once per test run into `dir`, so each server does not generate its own.
    static void SeedKeys(const std::filesystem::path& dir);
    // The shipped product and theme tables (and their texts) alone: the catalog the game's data
    // describes, while the bots stay the test config's.
    static const std::filesystem::path& ShopContent();
    // CARAMORA_TEST_POSTGRES or CARAMORA_TEST_POSTGRES_REDIS set (the file scripts/postgres-cluster wrote):
    // the URL of a fresh schema `schema` on that cluster; else empty (SQLite in the data folder).
    static std::string PostgresUrl(const std::string& schema);
    // A schema name of the test's own, taken from its data folder.
    static std::string SchemaName(const std::filesystem::path& dir);

private:
    void StartServer();

    TempDir m_dir;
    std::string m_databaseUrl;
    nlohmann::json m_config;
    bool m_admin = false;
    std::shared_ptr<ManualClock> m_clock;
    std::shared_ptr<ManualClock> m_playClock;
    std::unique_ptr<BackendServer> m_server;
    std::unique_ptr<TestClient> m_client;
};

}  // namespace Caramora::Server::Testing
