// caramora-server: the game's local backend (PlayFab's Client API, push reminders, feedback, sandbox store).
#include <fmt/format.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "server/BackendServer.h"
#include "server/ServerConfig.h"

namespace {

const char* const kUsage = R"(Usage: caramora-server [options]

Serves the Caramora backend: PlayFab's Client API (POST /Client/<Call>), push reminders
(POST /api/v1/notifications), feedback (POST /scripts/cr_feedback), save uploads
(POST /cr_sv_upload.php), a sandbox store (/sandbox/store/...) and GET /health.

Options:
  --data-dir DIR       database, keys, feedback and uploads (default: ./caramora-server-data)
  --listen HOST:PORT   address to listen on (default: 127.0.0.1:8443; port 0 picks a free one)
  --config FILE        JSON settings merged over the defaults (title data, catalog, limits, ...)
  --tls-cert FILE      PEM certificate to serve (default: a self-signed one in the data folder)
  --tls-key FILE       PEM private key of --tls-cert
  --content-dir DIR    the game's content folder: the bots, and the products and themes
                       the catalog and the store sell (JsonData/IAP.json, Themes.json)
                       (default: $CARAMORA_CONTENT_DIR, else ../content beside this program)
  --clock-offset-seconds S  run the server's clock S seconds ahead (rehearse a reset or an expiry)
  --database URL       keep accounts, data, statistics, sessions and request budgets on
                       PostgreSQL (postgresql://USER@HOST:PORT/DB; the password from
                       ~/.pgpass or PGPASSFILE, not the command line) instead of SQLite
                       in the data folder; several servers can share one
  --redis HOST:PORT    keep the leaderboards on this Redis (shared by several servers)
  --web-root DIR       serve the browser build of the game (scripts/build web) from DIR
                       at /play/, beside the backend it talks to
  --plain-http         serve HTTP instead of HTTPS (tests, or behind a TLS proxy)
  --print-defaults     print the default settings as JSON and exit
  --help               show this text

Stops cleanly on SIGINT or SIGTERM.
)";

// Filled by Parse and read by main and Serve. The two flags are only noted during parsing and
// acted on afterwards, so a bad option after --help is still an error. An empty configFile means
// that no --config was given.
struct Arguments {
    Caramora::Server::BackendOptions options;
    std::string configFile;
    bool help = false;
    bool printDefaults = false;
};

// A set CARAMORA_CONTENT_DIR wins, whether or not the folder exists. Otherwise the folder is found
// from the running program and not from the working directory: /opt/game/bin/caramora-server drops
// two path parts and gives /opt/game/content. If the link cannot be read the result is an empty
// path, since the error_code overload does not throw.
std::filesystem::path DefaultContentDir() {
    if (const char* env = std::getenv("CARAMORA_CONTENT_DIR")) return env;
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path().parent_path() / "content";
}

// Splits at the last colon, so an IPv6 host may hold colons of its own: "[::1]:9000" gives host
// "::1" and port 9000. The options are written only after both parts pass the check, and bad text
// ends in an exception that main reports.
void ParseListen(const std::string& text, Caramora::Server::BackendOptions& options) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos) throw std::runtime_error("--listen needs HOST:PORT");
    std::string host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    // stoi throws when no number follows the colon, as in "localhost:". Port 0 passes the range
    // check below because it asks for a free port.
    const int port = std::stoi(text.substr(colon + 1));
    if (host.empty() || port < 0 || port > 65535) throw std::runtime_error("--listen needs HOST:PORT");
    options.host = host;
    options.port = port;
}

Arguments Parse(const std::vector<std::string>& args) {
    Arguments parsed;
    parsed.options.dataDir = "caramora-server-data";
    parsed.options.port = 8443;
    parsed.options.contentDir = DefaultContentDir();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::runtime_error(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--help" || arg == "-h")
            parsed.help = true;
        else if (arg == "--print-defaults")
            parsed.printDefaults = true;
        else if (arg == "--data-dir")
            parsed.options.dataDir = value();
        else if (arg == "--listen")
            ParseListen(value(), parsed.options);
        else if (arg == "--config")
            parsed.configFile = value();
        else if (arg == "--tls-cert")
            parsed.options.tlsCertPath = value();
        else if (arg == "--tls-key")
            parsed.options.tlsKeyPath = value();
        else if (arg == "--content-dir")
            parsed.options.contentDir = value();
        else if (arg == "--clock-offset-seconds")
            parsed.options.clock = std::make_shared<Caramora::Server::SystemClock>(
                static_cast<int64_t>(std::stod(value()) * 1000));
        else if (arg == "--database")
            parsed.options.databaseUrl = value();
        else if (arg == "--redis")
            parsed.options.redisAddress = value();
        else if (arg == "--web-root")
            parsed.options.webRoot = value();
        else if (arg == "--plain-http")
            parsed.options.useTls = false;
        else
            throw std::runtime_error("unknown option " + arg + " (see --help)");
    }
    return parsed;
}

int Serve(const Arguments& arguments) {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before any thread starts, so every server thread inherits the mask and sigwait gets them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    using Caramora::Server::ServerConfig;
    const ServerConfig config = arguments.configFile.empty() ? ServerConfig::FromJson(nullptr)
                                                             : ServerConfig::Load(arguments.configFile);
    Caramora::Server::BackendServer server(config, arguments.options);
    server.Start();
    fmt::print("caramora-server: listening on {} (data in {})\n", server.BaseUrl(),
               arguments.options.dataDir.string());
    if (!arguments.options.webRoot.empty())
        fmt::print("caramora-server: the game is at {}/play/\n", server.BaseUrl());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    fmt::print("caramora-server: stopping\n");
    server.Stop();
    return 0;
}

}  // namespace

// Failures thrown as std::exception while parsing or serving end here as one line on stderr and
// exit code 1.
int main(int argc, char** argv) {
    try {
        const Arguments arguments = Parse(std::vector<std::string>(argv + 1, argv + argc));
        // Help is looked at before the defaults, so it wins when both are asked for. Both return
        // before a server is built.
        if (arguments.help) {
            fmt::print("{}", kUsage);
            return 0;
        }
        if (arguments.printDefaults) {
            fmt::print("{}\n", Caramora::Server::ServerConfig::Defaults().dump(2));
            return 0;
        }
        return Serve(arguments);
    } catch (const std::exception& error) {
        fmt::print(stderr, "caramora-server: {}\n", error.what());
        return 1;
    }
}
