#include "server/BackendServer.h"

#include <httplib.h>

#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <stdexcept>

#include "server/AccountApi.h"
#include "server/AccountStore.h"
#include "server/ApiError.h"
#include "server/BotSeeder.h"
#include "server/ContentCatalog.h"
#include "server/DataApi.h"
#include "server/EconomyApi.h"
#include "server/FeedbackEndpoint.h"
#include "server/KeyMaterial.h"
#include "server/NotificationEndpoint.h"
#include "server/NotificationStore.h"
#include "server/ReceiptApi.h"
#include "server/SandboxStore.h"
#include "server/StatisticsApi.h"
#include "server/TimeFormat.h"

namespace Caramora::Server {

namespace {

constexpr time_t kReadTimeoutSeconds = 10;
// A game keeps one connection open for its polling; a fresh TLS handshake every few calls would cost more
// than the calls themselves.
constexpr size_t kKeepAliveRequests = 1000;

void Send(httplib::Response& response, const HttpReply& reply) {
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType.c_str());
}

std::string Ticket(const httplib::Request& request) {
    return request.get_header_value("X-Authorization");
}

PkeyPtr ReceiptVerifyKey(const ServerConfig& config, evp_pkey_st* signingKey) {
    PkeyPtr key = config.googlePlayPublicKey.empty() ? Crypto::ReadPublicKey(Crypto::PublicKeyPem(signingKey))
                                                     : Crypto::ReadPublicKey(config.googlePlayPublicKey);
    if (!key) throw std::runtime_error("config: /googlePlay/publicKey is not a readable public key");
    return key;
}

std::filesystem::path BotsFile(const ServerConfig& config, const BackendOptions& options) {
    if (!config.botsFile.empty()) return config.botsFile;
    if (options.contentDir.empty()) return {};
    return options.contentDir / "JsonData" / "Bots.json";
}

}  // namespace

// Everything one running server owns, built in dependency order.
class Services {
public:
    Services(const ServerConfig& config, const BackendOptions& options)
        : clock(options.clock ? options.clock : std::make_shared<SystemClock>()),
          keys(options.dataDir, options.tlsCertPath, options.tlsKeyPath),
          verifyKey(ReceiptVerifyKey(config, keys.ReceiptSigningKey())),
          db(options.dataDir / "caramora.db", static_cast<size_t>(config.threads) + 2),
          schedule(db.Write(
              [&](SqliteConnection& c) { return StatisticSchedule(c, config.statistics, clock->NowMs()); })),
          bots(config, BotsFile(config, options)),
          context{config,         *clock, db, schedule, bots, verifyKey.get(), keys.ReceiptSigningKey(),
                  options.dataDir},
          limiter(*clock, config.rateLimitPerMinute, config.rateLimitBurst),
          formLimiter(*clock, config.formRateLimitPerMinute, config.formRateLimitBurst),
          api(context, limiter),
          accounts(context),
          data(context),
          statistics(context),
          economy(context),
          receipts(context),
          sandbox(context, api),
          notifications(context, api),
          feedback(context, formLimiter) {
        accounts.Register(api);
        data.Register(api);
        statistics.Register(api);
        economy.Register(api);
        receipts.Register(api);
        Prepare(config);
    }

    std::shared_ptr<const Clock> clock;
    KeyMaterial keys;
    PkeyPtr verifyKey;
    Database db;
    StatisticSchedule schedule;
    BotSeeder bots;
    ServerContext context;
    RateLimiter limiter;
    RateLimiter formLimiter;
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
        db.Write([&](SqliteConnection& c) {
            bots.CreateAccounts(c, now);
            // The list is the whole truth: taking a player off it lifts the ban.
            AccountStore accounts(c);
            accounts.ClearBans();
            for (const auto& playFabId : config.bannedPlayers) accounts.SetBanned(playFabId, true);
        });
        for (const auto& setting : config.statistics)
            bots.EnsureSeeded(db, setting.name, schedule.CurrentVersion(setting.name, now), now);
    }
};

BackendServer::BackendServer(ServerConfig config, BackendOptions options)
    : m_config(std::move(config)), m_options(std::move(options)) {
    if (m_options.dataDir.empty()) throw std::runtime_error("the server needs a data folder");
    const auto tables = ContentCatalog::Read(m_options.contentDir, m_options.tablesOverrideDir);
    for (const std::string& problem : ContentCatalog::Fill(m_config, tables))
        fmt::print(stderr, "caramora-server: catalog: {}\n", problem);
    std::filesystem::create_directories(m_options.dataDir);
    m_services = std::make_unique<Services>(m_config, m_options);
}

BackendServer::~BackendServer() {
    Stop();
}

Database& BackendServer::Storage() {
    return m_services->db;
}

std::filesystem::path BackendServer::CertificatePath() const {
    return m_services->keys.TlsCertificatePath();
}

std::string BackendServer::BaseUrl() const {
    const bool v6 = m_options.host.find(':') != std::string::npos;
    return fmt::format("{}://{}{}{}:{}", m_options.useTls ? "https" : "http", v6 ? "[" : "", m_options.host,
                       v6 ? "]" : "", m_port);
}

void BackendServer::Route(httplib::Server& server) {
    Services& s = *m_services;
    server.Post(R"(/Client/([A-Za-z]+))", [&s](const httplib::Request& request, httplib::Response& response) {
        Send(response, s.api.Handle(request.matches[1], request.body, Ticket(request), request.remote_addr));
    });
    server.Get("/health", [&s](const httplib::Request&, httplib::Response& response) {
        const nlohmann::json health = {{"status", "ok"}, {"time", TimeFormat::FormatIso(s.clock->NowMs())}};
        Send(response, HttpReply{200, health.dump()});
    });
    server.Post("/api/v1/notifications", [&s](const httplib::Request& request, httplib::Response& response) {
        Send(response, s.notifications.Create(request.body, Ticket(request)));
    });
    server.Get(R"(/api/v1/notifications/([0-9a-f\-]{1,64}))",
               [&s](const httplib::Request& request, httplib::Response& response) {
                   Send(response, s.notifications.View(request.matches[1], Ticket(request)));
               });
    server.Post("/scripts/cr_feedback", [&s](const httplib::Request& request, httplib::Response& response) {
        std::multimap<std::string, std::string> fields = request.params;
        for (const auto& [name, part] : request.files)
            if (part.filename.empty()) fields.emplace(name, part.content);
        Send(response, s.feedback.Feedback(fields, request.body.size(), request.remote_addr));
    });
    server.Post("/cr_sv_upload.php", [&s](const httplib::Request& request, httplib::Response& response) {
        for (const auto& [name, part] : request.files)
            if (!part.filename.empty())
                return Send(response, s.feedback.Upload(part.filename, part.content, request.body.size(),
                                                        request.remote_addr));
        Send(response, ClientApi::ErrorReply(ApiError("InvalidParams", "The upload holds no file.")));
    });
    server.Get("/sandbox/store/products", [&s](const httplib::Request&, httplib::Response& response) {
        Send(response, s.sandbox.Products());
    });
    server.Post("/sandbox/store/purchase",
                [&s](const httplib::Request& request, httplib::Response& response) {
                    Send(response, s.sandbox.Purchase(request.body, Ticket(request)));
                });
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return;
        const std::string error = response.status == 413   ? "DataLengthExceeded"
                                  : response.status == 404 ? "NotFound"
                                                           : "InvalidParams";
        const nlohmann::json envelope = {
            {"code", response.status},
            {"status", ApiError::StatusText(response.status)},
            {"error", error},
            {"errorCode", ApiError::CodeOf(error)},
            {"errorMessage", fmt::format("The request failed with HTTP {}.", response.status)}};
        response.set_content(envelope.dump(), "application/json");
    });
    server.set_exception_handler(
        [](const httplib::Request& request, httplib::Response& response, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                fmt::print(stderr, "caramora-server: {} failed: {}\n", request.path, e.what());
            } catch (...) {
                fmt::print(stderr, "caramora-server: {} failed\n", request.path);
            }
            Send(response,
                 ClientApi::ErrorReply(ApiError("InternalServerError", "An unexpected error occurred.")));
        });
}

int BackendServer::Start() {
    if (m_http) return m_port;
    // A client that hangs up mid-answer must cost one connection, not the process: writes to a closed
    // socket raise SIGPIPE. Only the default disposition is replaced, so an embedding program's own stays.
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        std::signal(SIGPIPE, SIG_IGN);
    Services& s = *m_services;
    m_http = m_options.useTls ? std::make_unique<httplib::SSLServer>(s.keys.TlsCertificate(), s.keys.TlsKey())
                              : std::make_unique<httplib::Server>();
    if (!m_http->is_valid()) throw std::runtime_error("the TLS certificate or key was refused");
    const auto threads = static_cast<size_t>(m_config.threads);
    m_http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    m_http->set_payload_max_length(
        std::max({m_config.maxUploadBytes, m_config.maxApiBodyBytes, m_config.maxFormBodyBytes}));
    m_http->set_tcp_nodelay(true);  // answers go out whole at once; Nagle would hold their tails back
    m_http->set_keep_alive_max_count(kKeepAliveRequests);
    m_http->set_read_timeout(kReadTimeoutSeconds, 0);
    m_http->set_write_timeout(kReadTimeoutSeconds, 0);
    Route(*m_http);
    m_port = m_options.port == 0 ? m_http->bind_to_any_port(m_options.host) : m_options.port;
    if (m_options.port != 0 && !m_http->bind_to_port(m_options.host, m_options.port)) m_port = -1;
    if (m_port <= 0) {
        m_http.reset();
        throw std::runtime_error(fmt::format("cannot listen on {}:{}", m_options.host, m_options.port));
    }
    m_thread = std::thread([this] { m_http->listen_after_bind(); });
    // stop() only reaches a server whose accept loop is running, so Start returns once it is.
    while (!m_http->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_stopping = false;
    m_maintenance = std::thread([this] { Maintain(); });
    return m_port;
}

void BackendServer::Maintain() {
    std::unique_lock lock(m_stopMutex);
    while (!m_stopSignal.wait_for(lock, std::chrono::seconds(1), [this] { return m_stopping; })) {
        try {
            const int64_t now = m_services->clock->NowMs();
            m_services->db.Write([now](SqliteConnection& db) {
                NotificationStore(db).DeliverDue(now);
                AccountStore(db).PurgeExpiredSessions(now);
            });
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
    m_http->stop();
    if (m_thread.joinable()) m_thread.join();
    m_http.reset();
}

}  // namespace Caramora::Server
