#include "tests/server/TestServer.h"

#include "tests/server/RedisProcess.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <stdexcept>

#include "server/Postgres.h"
#include "server/ServerConfig.h"

namespace Caramora::Server::Testing {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CARAMORA_SANITIZED_HEAP 1
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// The process's resident memory, in bytes. Under a sanitizer the resident size counts its shadow
// memory and the freed blocks it keeps in quarantine, hundreds of megabytes that say nothing of the
// server: there the bytes live in its allocator are what the process holds.
size_t ResidentBytes() {
#ifdef CARAMORA_SANITIZED_HEAP
    return __sanitizer_get_current_allocated_bytes();
#endif
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
    return 0;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "caramora-server-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so it needs the string's own
    // buffer and m_path is taken afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ignored);
}

TestClient::TestClient(const std::string& baseUrl, const std::filesystem::path& caFile)
    : m_client(std::make_unique<httplib::Client>(baseUrl)) {
    m_client->set_ca_cert_path(caFile.string());
    m_client->enable_server_certificate_verification(true);
    // Timeouts are seconds and microseconds. A server that hangs ends as a failed result, which
    // ToReply turns into status 0, instead of blocking the test run.
    m_client->set_connection_timeout(5, 0);
    m_client->set_read_timeout(10, 0);
    m_client->set_tcp_nodelay(true);
    m_client->set_keep_alive(true);  // one TLS handshake per client, as the game's HTTP client does
}

Reply ToReply(const httplib::Result& result) {
    Reply reply;
    if (!result) return reply;
    reply.status = result->status;
    reply.text = result->body;
    reply.body = nlohmann::json::parse(result->body, nullptr, false);
    reply.retryAfter = result->get_header_value("Retry-After");
    return reply;
}

namespace {

httplib::Headers Headers(const std::string& ticket) {
    httplib::Headers headers = {{"X-PlayFabSDK", "CaramoraTests-1.0"}};
    // An empty ticket leaves the header out altogether, which is how tests send a request without
    // a login.
    if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
    return headers;
}

}  // namespace

Reply TestClient::Post(const std::string& path, const nlohmann::json& body, const std::string& ticket) {
    return PostRaw(path, body.dump(), "application/json", ticket);
}

Reply TestClient::PostRaw(const std::string& path, const std::string& body, const std::string& contentType,
                          const std::string& ticket) {
    return ToReply(m_client->Post(path.c_str(), Headers(ticket), body, contentType.c_str()));
}

Reply TestClient::PostForm(const std::string& path, const httplib::MultipartFormDataItems& items) {
    return ToReply(m_client->Post(path.c_str(), items));
}

Reply TestClient::Get(const std::string& path, const std::string& ticket) {
    return ToReply(m_client->Get(path.c_str(), Headers(ticket)));
}

std::pair<std::string, std::string> TestClient::Login(const std::string& deviceId) {
    const Reply reply = Post("/Client/LoginWithAndroidDeviceID",
                             {{"TitleId", "CARA"}, {"AndroidDeviceId", deviceId}, {"CreateAccount", true}});
    // Throws because a fatal gtest assertion cannot be used in a function that returns a value.
    if (reply.status != 200) throw std::runtime_error("login failed: " + reply.text);
    return {reply.body["data"]["SessionTicket"], reply.body["data"]["PlayFabId"]};
}

nlohmann::json TestServer::BaseConfig(const nlohmann::json& overrides) {
    // Grants and the sandbox store are off by default; the tests of what they do switch them on.
    nlohmann::json config = {{"rateLimit", {{"requestsPerMinute", 0}}},
                             {"formRateLimit", {{"requestsPerMinute", 0}}},
                             {"allowClientAddVirtualCurrency", true},
                             {"maxClientAddVirtualCurrency", 500},
                             {"maxClientAddVirtualCurrencyPerPlayer", 100'000},
                             {"sandboxStore", {{"enabled", true}}},
                             {"threads", 4}};
    // A merge patch goes key by key: {"threads": 1} changes that one setting, and a null removes
    // its key from the config.
    config.merge_patch(overrides);
    return config;
}

// The first call constructs a backend that is never started, just to leave its key folders in a
// temporary folder kept until the process ends. The copy has no overwrite option, so `dir` must
// not hold these files yet.
void TestServer::SeedKeys(const std::filesystem::path& dir) {
    static std::once_flag once;
    static std::unique_ptr<TempDir> keys;
    std::call_once(once, [] {
        keys = std::make_unique<TempDir>();
        BackendOptions options;
        options.dataDir = keys->Path();
        BackendServer make(ServerConfig::FromJson(nullptr), options);
    });
    for (const char* folder : {"tls", "keys"})
        std::filesystem::copy(keys->Path() / folder, dir / folder, std::filesystem::copy_options::recursive);
}

const std::filesystem::path& TestServer::ShopContent() {
    static const TempDir dir;
    static std::once_flag once;
    std::call_once(once, [] {
        const std::filesystem::path source = CARAMORA_SOURCE_CONTENT_DIR;
        for (const char* file : {"JsonData/IAP.json", "JsonData/Themes.json", "Localisation/en.json"}) {
            // copy_file does not create folders, so JsonData and Localisation are made first.
            std::filesystem::create_directories((dir.Path() / file).parent_path());
            std::filesystem::copy_file(source / file, dir.Path() / file);
        }
    });
    return dir.Path();
}

TestServer::TestServer(const nlohmann::json& config, bool admin)
    : m_config(BaseConfig(config)), m_admin(admin), m_clock(std::make_shared<ManualClock>(kStartMs)) {
    SeedKeys(m_dir.Path());
    StartServer();
}

TestServer::~TestServer() {
    // The client goes first, closing its kept-alive connection while the server still exists.
    m_client.reset();
    m_server.reset();
}

namespace {

// CARAMORA_TEST_REDIS (or CARAMORA_TEST_POSTGRES_REDIS) set: every test server keeps its leaderboards on
// one redis-server of the test process, each under its own keys.
const RedisProcess* SharedRedis() {
    if (!std::getenv("CARAMORA_TEST_REDIS") && !std::getenv("CARAMORA_TEST_POSTGRES_REDIS")) return nullptr;
    static const TempDir dir;
    static const RedisProcess redis(dir.Path());
    if (!redis.Running())
        throw std::runtime_error("the server tests against Redis cannot run: " + redis.Problem());
    return &redis;
}

}  // namespace

std::string TestServer::PostgresUrl(const std::string& schema) {
    const char* file = std::getenv("CARAMORA_TEST_POSTGRES");
    if (!file) file = std::getenv("CARAMORA_TEST_POSTGRES_REDIS");
    if (!file) return {};
    std::ifstream in(file);
    std::string folder;
    std::string url;
    std::getline(in, folder);
    std::getline(in, url);
    if (url.empty())
        throw std::runtime_error(std::string("CARAMORA_TEST_POSTGRES is set but ") + file +
                                 " names no running cluster (scripts/postgres-cluster start failed?)");
    // One schema per server, so that tests share the cluster and never each other's rows.
    PostgresConnection(url).Exec(("CREATE SCHEMA IF NOT EXISTS " + schema).c_str());
    return url + "?options=-csearch_path%3D" + schema;
}

void TestServer::StartServer() {
    BackendOptions options;
    options.dataDir = m_dir.Path();
    if (m_databaseUrl.empty()) m_databaseUrl = PostgresUrl(SchemaName(m_dir.Path()));
    options.databaseUrl = m_databaseUrl;
    options.contentDir = ShopContent();
    options.clock = m_clock;
    options.playClock = m_playClock;
    options.adminEnabled = m_admin;
    if (const RedisProcess* redis = SharedRedis()) {
        options.redisAddress = redis->Address();
        options.redisKeyPrefix = m_dir.Path().filename().string() + ":";
    }
    m_server = std::make_unique<BackendServer>(ServerConfig::FromJson(m_config), options);
    m_server->Start();
    m_client = std::make_unique<TestClient>(m_server->BaseUrl(), m_server->CertificatePath());
}

std::string TestServer::SchemaName(const std::filesystem::path& dir) {
    std::string name = "t_" + dir.filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
        return std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '_';
    });
    return name;
}

// Overrides do not add up: a given config is laid over the base settings afresh, and null keeps
// the present one. References taken earlier from Client() or Backend() dangle afterwards.
void TestServer::Restart(const nlohmann::json& config) {
    if (!config.is_null()) m_config = BaseConfig(config);
    m_client.reset();
    m_server.reset();
    StartServer();
}

}  // namespace Caramora::Server::Testing
