#include "server/BackendServer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <unistd.h>

#include "server/AccountApi.h"
#include "server/AccountStore.h"
#include "server/AdminApi.h"
#include "server/AdminCalls.h"
#include "server/AdminConsole.h"
#include "server/AdminKey.h"
#include "server/AdminStore.h"
#include "server/ApiError.h"
#include "server/BotSeeder.h"
#include "server/ContentCatalog.h"
#include "server/DataApi.h"
#include "server/EconomyApi.h"
#include "server/FeedbackEndpoint.h"
#include "server/FormFields.h"
#include "server/HttpFraming.h"
#include "server/HttpServer.h"
#include "server/KeyMaterial.h"
#include "server/Leaderboards.h"
#include "server/NotificationEndpoint.h"
#include "server/NotificationStore.h"
#include "server/QuestRewards.h"
#include "server/ReceiptApi.h"
#include "server/RedisLeaderboards.h"
#include "server/SandboxStore.h"
#include "server/StaticSite.h"
#include "server/StatisticsApi.h"
#include "server/TimeFormat.h"

namespace Caramora::Server {

namespace {

// A game keeps one connection open for its polling; a fresh TLS handshake every few calls would cost more
// than the calls themselves.
constexpr size_t kKeepAliveRequests = 1000;
// An operator or two: their calls need not take the players' workers, nor many of their own.
constexpr int kAdminWorkers = 2;

std::string Ticket(const HttpRequest& request) {
    return request.Header("x-authorization");
}

// With no configured key, the public half of the server's own signing key is used, so receipts
// signed with that key verify. A configured key replaces it; the two are not tried in turn. An
// unreadable key stops construction.
PkeyPtr ReceiptVerifyKey(const ServerConfig& config, evp_pkey_st* signingKey) {
    PkeyPtr key = config.googlePlayPublicKey.empty() ? Crypto::ReadPublicKey(Crypto::PublicKeyPem(signingKey))
                                                     : Crypto::ReadPublicKey(config.googlePlayPublicKey);
    if (!key) throw std::runtime_error("config: /googlePlay/publicKey is not a readable public key");
    return key;
}

// What a created certificate names: the loopback names, and the address the server listens on with the
// machine's own name when it listens beyond loopback.
std::vector<std::string> ServerNames(const std::string& host) {
    std::vector<std::string> names = {"localhost", "127.0.0.1", "::1"};
    if (host.empty() || std::find(names.begin(), names.end(), host) != names.end()) return names;
    if (host != "0.0.0.0" && host != "::") names.push_back(host);
    // One byte is held back from gethostname and the array starts zeroed, so the name stays
    // terminated even if it is cut at 255 characters.
    char machine[256] = {};
    if (gethostname(machine, sizeof machine - 1) == 0 && machine[0] && std::string(machine) != "localhost")
        names.push_back(machine);
    return names;
}

// A content table named in the settings, else the content folder's own.
std::filesystem::path ContentTable(const std::string& configured, const BackendOptions& options,
                                   const char* table) {
    // A configured path is used as given, not looked up under contentDir. Otherwise a contentDir
    // of game and the table Bots give game/JsonData/Bots.json, and with neither the path is empty.
    if (!configured.empty()) return configured;
    if (options.contentDir.empty()) return {};
    return options.contentDir / "JsonData" / (std::string(table) + ".json");
}

// The folder must exist and take writes before anything is opened in it: otherwise the first thing to
// fail would be the database, with a message that does not say why.
void CheckDataFolder(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error)
        throw std::runtime_error(
            fmt::format("the data folder {} cannot be made: {}", dir.string(), error.message()));
    const std::string probe = (dir / ".write-check-XXXXXX").string();
    std::string name = probe;
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        throw std::runtime_error(
            fmt::format("the data folder {} cannot be written ({}); the server keeps its database, keys and "
                        "uploads there",
                        dir.string(), std::strerror(errno)));
    ::close(fd);
    ::unlink(name.c_str());
}

std::unique_ptr<RedisClient> ConnectRedis(const BackendOptions& options, const ServerConfig& config) {
    // A null client is the signal for MakeBoards to keep the boards in this process. With 4
    // threads the client is given 6, the same figure as the database.
    if (options.redisAddress.empty()) return nullptr;
    return std::make_unique<RedisClient>(options.redisAddress, static_cast<size_t>(config.threads) + 2);
}

// Servers on PostgreSQL may stand on several machines: their request budgets are kept in it.
Database* SharedStore(Database& db) {
    return db.Shared() ? &db : nullptr;
}

std::unique_ptr<BoardIndex> MakeBoards(RedisClient* redis, const BackendOptions& options) {
    // The boards work through a client they do not own, so it must outlive them; Services declares
    // redis before leaderboards and thus destroys it later.
    if (redis) return std::make_unique<RedisLeaderboards>(*redis, options.redisKeyPrefix);
    return std::make_unique<Leaderboards>();
}

}  // namespace

// Everything one running server owns, built in dependency order.
class Services {
public:
    Services(const ServerConfig& config, const BackendOptions& options)
        : clock(options.clock ? options.clock : std::make_shared<SystemClock>()),
          playClock(options.playClock ? options.playClock : clock),
          keys(options.dataDir, options.tlsCertPath, options.tlsKeyPath, ServerNames(options.host)),
          verifyKey(ReceiptVerifyKey(config, keys.ReceiptSigningKey())),
          db(options.databaseUrl.empty() ? (options.dataDir / "caramora.db").string() : options.databaseUrl,
             static_cast<size_t>(config.threads) + 4),
          redis(ConnectRedis(options, config)),
          leaderboards(MakeBoards(redis.get(), options)),
          schedule(db.Write(
              [&](SqlConnection& c) { return StatisticSchedule(c, config.statistics, clock->NowMs()); })),
          bots(config, ContentTable(config.botsFile, options, "Bots"), *leaderboards, *playClock),
          context{config,
                  *clock,
                  db,
                  *leaderboards,
                  schedule,
                  bots,
                  verifyKey.get(),
                  keys.ReceiptSigningKey(),
                  options.dataDir,
                  keys.IdentityKey()},
          limiter(*playClock, config.rateLimitPerMinute, config.rateLimitBurst, SharedStore(db)),
          formLimiter(*playClock, config.formRateLimitPerMinute, config.formRateLimitBurst, SharedStore(db)),
          adminLimiter(*clock, config.adminRateLimitPerMinute, config.adminRateLimitBurst, SharedStore(db)),
          adminKey(options.dataDir),
          admin(context, adminLimiter, adminKey),
          adminCalls(context),
          api(context, limiter),
          accounts(context),
          data(context),
          statistics(context),
          economy(context),
          receipts(context),
          sandbox(context, api),
          notifications(context, api),
          feedback(context, formLimiter) {
        db.Observe(leaderboards.get());
        accounts.Register(api);
        data.Register(api);
        statistics.Register(api);
        economy.Register(api);
        receipts.Register(api);
        adminCalls.Register(admin);
        Prepare(config);
    }

    std::shared_ptr<const Clock> clock;
    std::shared_ptr<const Clock> playClock;
    KeyMaterial keys;
    PkeyPtr verifyKey;
    Database db;
    std::unique_ptr<RedisClient> redis;
    std::unique_ptr<BoardIndex> leaderboards;
    StatisticSchedule schedule;
    BotSeeder bots;
    ServerContext context;
    RateLimiter limiter;
    RateLimiter formLimiter;
    RateLimiter adminLimiter;
    AdminKey adminKey;
    AdminApi admin;
    AdminCalls adminCalls;
    ClientApi api;
    AccountApi accounts;
    DataApi data;
    StatisticsApi statistics;
    EconomyApi economy;
    ReceiptApi receipts;
    SandboxStore sandbox;
    NotificationEndpoint notifications;
    FeedbackEndpoint feedback;

private:
    void Prepare(const ServerConfig& config) {
        const int64_t now = clock->NowMs();
        db.Write([&](SqlConnection& c) {
            AccountStore accounts(c, keys.IdentityKey());
            accounts.SealPlainIdentities();
            bots.CreateAccounts(c, keys.IdentityKey(), now);
            // The list is the whole truth: taking a player off it lifts the ban.
            accounts.ClearBans();
            for (const auto& playFabId : config.bannedPlayers) accounts.SetBanned(playFabId, true);
            AdminStore(c).ApplyActiveBans(now);
        });
        // The current boards are read into memory now rather than on a player's first request.
        for (const auto& setting : config.statistics) {
            const int64_t version = schedule.CurrentVersion(setting.name, now);
            bots.EnsureSeeded(db, setting.name, version, now);
            leaderboards->Open(db, setting.name, version);
        }
    }
};

BackendServer::BackendServer(ServerConfig config, BackendOptions options)
    : m_config(std::move(config)), m_options(std::move(options)) {
    if (m_options.dataDir.empty()) throw std::runtime_error("the server needs a data folder");
    const auto tables = ContentCatalog::Read(m_options.contentDir, m_options.tablesOverrideDir);
    for (const std::string& problem : ContentCatalog::Fill(m_config, tables))
        fmt::print(stderr, "caramora-server: catalog: {}\n", problem);
    CheckDataFolder(m_options.dataDir);
    QuestRewards::Load(m_config, ContentTable(m_config.questsFile, m_options, "Quests"));
    m_services = std::make_unique<Services>(m_config, m_options);
    BuildRoutes();
}

// Joins the maintenance thread if the server is still running; destroying a joinable std::thread
// would end the process.
BackendServer::~BackendServer() {
    Stop();
}

Database& BackendServer::Storage() {
    return m_services->db;
}

BoardIndex& BackendServer::Boards() {
    return *m_services->leaderboards;
}

std::filesystem::path BackendServer::CertificatePath() const {
    return m_services->keys.TlsCertificatePath();
}

std::string BackendServer::Url(bool tls, const std::string& host, int port) {
    const bool v6 = host.find(':') != std::string::npos;
    return fmt::format("{}://{}{}{}:{}", tls ? "https" : "http", v6 ? "[" : "", host, v6 ? "]" : "", port);
}

std::string BackendServer::BaseUrl() const {
    return Url(m_options.useTls, m_options.host, m_port);
}

std::string BackendServer::AdminBaseUrl() const {
    return Url(m_options.useTls, m_options.adminHost, m_adminPort);
}

std::filesystem::path BackendServer::SecretKeyPath() const {
    return m_services->adminKey.Path();
}

namespace {

// Accepts 1 to 64 letters as the rest of a /Client/ path, so a digit, slash or dot rejects it. The
// cast is needed because isalpha is undefined for negative char values.
bool CallName(std::string_view rest) {
    return !rest.empty() && rest.size() <= 64 && std::all_of(rest.begin(), rest.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c));
    });
}

// Accepts lower-case hex digits and dashes: 3f-a0 passes, 3F-A0 does not.
bool NotificationId(std::string_view rest) {
    return !rest.empty() && rest.size() <= 64 && std::all_of(rest.begin(), rest.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f') || c == '-';
    });
}

// The form's fields: those of the query, of a URL-encoded body, and the multipart parts that are no file.
std::optional<std::multimap<std::string, std::string>> FeedbackFields(const HttpRequest& request) {
    auto fields = FormFields::UrlEncoded(request.query);
    if (!fields) return std::nullopt;
    const std::string type = request.Header("content-type");
    if (type.rfind("application/x-www-form-urlencoded", 0) == 0) {
        auto body = FormFields::UrlEncoded(request.body);
        if (!body) return std::nullopt;
        fields->merge(*body);
    } else if (type.rfind("multipart/form-data", 0) == 0) {
        const auto parts = FormFields::Multipart(request.body, type);
        if (!parts) return std::nullopt;
        for (const auto& part : *parts)
            if (part.fileName.empty()) fields->emplace(part.name, std::string(part.content));
    }
    return fields;
}

}  // namespace

void BackendServer::BuildRoutes() {
    Services& s = *m_services;
    const ServerConfig& c = m_config;
    const HttpReply formTooLarge = HttpRouter::Failure(413);
    m_router.Add({"POST", "/Client/", CallName, c.maxApiBodyBytes,
                  [&s](const HttpRequest& request) {
                      return s.api.Handle(request.param, request.body, Ticket(request), request.remoteAddr);
                  },
                  s.api.BodyTooLarge()});
    m_router.Add({"GET", "/health", nullptr, 0,
                  [&s](const HttpRequest&) {
                      const nlohmann::json health = {{"status", "ok"},
                                                     {"time", TimeFormat::FormatIso(s.clock->NowMs())}};
                      return HttpReply{200, health.dump()};
                  },
                  formTooLarge});
    m_router.Add(
        {"POST", "/api/v1/notifications", nullptr, c.maxFormBodyBytes,
         [&s](const HttpRequest& request) { return s.notifications.Create(request.body, Ticket(request)); },
         NotificationEndpoint::BodyTooLarge()});
    m_router.Add(
        {"GET", "/api/v1/notifications/", NotificationId, 0,
         [&s](const HttpRequest& request) { return s.notifications.View(request.param, Ticket(request)); },
         formTooLarge});
    m_router.Add({"POST", "/scripts/cr_feedback", nullptr, c.maxFormBodyBytes,
                  [&s](const HttpRequest& request) {
                      const auto fields = FeedbackFields(request);
                      return s.feedback.Feedback(fields.value_or(std::multimap<std::string, std::string>()));
                  },
                  formTooLarge, [&s](HttpRequest& head) { return s.feedback.AdmitFeedback(head); }});
    m_router.Add({"POST", "/cr_sv_upload.php", nullptr, c.maxUploadBytes,
                  [&s](const HttpRequest& request) { return s.feedback.Upload(request); }, formTooLarge,
                  [&s](HttpRequest& head) { return s.feedback.AdmitUpload(head); }, true});
    m_router.Add({"GET", "/sandbox/store/products", nullptr, 0,
                  [&s](const HttpRequest&) { return s.sandbox.Products(); }, formTooLarge});
    m_router.Add(
        {"POST", "/sandbox/store/purchase", nullptr, c.maxFormBodyBytes,
         [&s](const HttpRequest& request) { return s.sandbox.Purchase(request.body, Ticket(request)); },
         formTooLarge});
    if (!m_options.webRoot.empty()) AddSiteRoutes();
    if (m_options.adminEnabled) BuildAdminRoutes();
}

void BackendServer::BuildAdminRoutes() {
    Services& s = *m_services;
    m_adminRouter.Add({"POST", "/Admin/", CallName, m_config.maxApiBodyBytes,
                       [&s](const HttpRequest& request) { return s.admin.Handle(request.param, request); },
                       s.api.BodyTooLarge()});
    m_adminRouter.Add(
        {"GET", "/admin/", &AdminConsole::IsFile, 0, &AdminConsole::Serve, HttpRouter::Failure(413)});
}

void BackendServer::AddSiteRoutes() {
    m_site = std::make_unique<StaticSite>(m_options.webRoot);
    const HttpReply refused = HttpRouter::Failure(413);
    // Relative names in the page resolve against its folder, so the folder's own address is the page's.
    m_router.Add({"GET", "/play", nullptr, 0,
                  [](const HttpRequest&) {
                      HttpReply moved{301, "", "text/plain; charset=utf-8"};
                      moved.headers = {{"Location", "/play/"}};
                      return moved;
                  },
                  refused});
    m_router.Add({"GET", "/play/", &StaticSite::IsServablePath, 0,
                  [site = m_site.get()](const HttpRequest& request) { return site->Serve(request); },
                  refused});
    // Browsers ask the host's root for the tab's icon, whatever page they show.
    m_router.Add({"GET", "/favicon.ico", nullptr, 0,
                  [site = m_site.get()](const HttpRequest& request) {
                      return site->ServeName("favicon.ico", request);
                  },
                  refused});
}

HttpReply BackendServer::Answer(std::string_view requestBytes) const {
    // Takes the default header limit, which Start leaves unchanged too, so both ways in share one
    // limit.
    return HttpFraming::Answer(requestBytes, m_router, HttpLimits().headerBytes);
}

int BackendServer::Start() {
    if (m_http) return m_port;
    // A client that hangs up mid-answer must cost one connection, not the process: writes to a closed
    // socket raise SIGPIPE. Only the default disposition is replaced, so an embedding program's own stays.
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        std::signal(SIGPIPE, SIG_IGN);
    m_http = MakeHttp(m_router, static_cast<int>(m_config.threads));
    try {
        m_port = m_http->Start(m_options.host, m_options.port);
        if (m_options.adminEnabled) {
            m_adminHttp = MakeHttp(m_adminRouter, kAdminWorkers);
            m_adminPort = m_adminHttp->Start(m_options.adminHost, m_options.adminPort);
        }
    } catch (...) {
        m_adminHttp.reset();
        m_http.reset();
        throw;
    }
    m_stopping = false;
    m_maintenance = std::thread([this] { Maintain(); });
    return m_port;
}

std::unique_ptr<HttpServer> BackendServer::MakeHttp(const HttpRouter& router, int workers) const {
    Services& s = *m_services;
    HttpLimits limits;
    limits.workers = workers;
    limits.requestsPerConnection = kKeepAliveRequests;
    limits.bodyBudgetBytes = m_config.maxBodyBytesInMemory;
    limits.spoolDir = m_options.dataDir / "uploads";
    return m_options.useTls
               ? std::make_unique<HttpServer>(router, limits, s.keys.TlsCertificate(), s.keys.TlsKey())
               : std::make_unique<HttpServer>(router, limits);
}

void BackendServer::Maintain() {
    std::unique_lock lock(m_stopMutex);
    while (!m_stopSignal.wait_for(lock, std::chrono::seconds(1), [this] { return m_stopping; })) {
        try {
            const int64_t now = m_services->clock->NowMs();
            const int64_t delivered = m_services->db.Write([this, now](SqlConnection& db) {
                const int64_t due = NotificationStore(db).DeliverDue(now);
                AccountStore(db).PurgeExpiredSessions(now);
                AdminStore(db).LiftExpiredBans(now, m_config.bannedPlayers);
                return due;
            });
            if (delivered > 0)
                fmt::print(stderr, "caramora-server: {} scheduled reminder(s) delivered\n", delivered);
            m_services->limiter.ForgetIdle();
            m_services->formLimiter.ForgetIdle();
            m_services->adminLimiter.ForgetIdle();
            m_services->leaderboards->Maintain(m_services->db);
        } catch (const std::exception& error) {
            fmt::print(stderr, "caramora-server: maintenance failed: {}\n", error.what());
        }
    }
}

void BackendServer::Stop() {
    if (!m_http) return;
    {
        std::lock_guard lock(m_stopMutex);
        m_stopping = true;
    }
    m_stopSignal.notify_all();
    if (m_maintenance.joinable()) m_maintenance.join();
    if (m_adminHttp) m_adminHttp->Stop();
    m_adminHttp.reset();
    m_http->Stop();
    m_http.reset();
}

}  // namespace Caramora::Server
