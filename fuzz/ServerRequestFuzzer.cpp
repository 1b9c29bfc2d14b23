// Raw requests through the backend's whole request path, without sockets: framing, routing and every
// endpoint, against a server with a logged-in player whose ticket replaces "TICKET" in the input.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "server/BackendServer.h"
#include "server/Clock.h"
#include "server/ServerConfig.h"

namespace {

using Caramora::Server::BackendOptions;
using Caramora::Server::BackendServer;

struct Fixture {
    Fixture() {
        // mkdtemp overwrites the six X characters in place, so the path is built in a writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "caramora-fuzz-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        BackendOptions options;
        options.dataDir = dir;
        options.clock = std::make_shared<Caramora::Server::ManualClock>(1'800'000'000'000);
        const nlohmann::ordered_json config = {{"rateLimit", {{"requestsPerMinute", 0}}},
                                               {"formRateLimit", {{"requestsPerMinute", 0}}},
                                               {"allowClientAddVirtualCurrency", true},
                                               {"maxClientAddVirtualCurrency", 500},
                                               {"maxClientAddVirtualCurrencyPerPlayer", 5000},
                                               {"sandboxStore", {{"enabled", true}}}};
        server = std::make_unique<BackendServer>(Caramora::Server::ServerConfig::FromJson(config), options);
        // CreateAccount must be true: the directory is new, so Login finds no account and would
        // otherwise throw AccountNotFound, leaving no ticket to read.
        const std::string login = R"({"AndroidDeviceId":"fuzzer","CreateAccount":true})";
        const auto reply = server->Answer("POST /Client/LoginWithAndroidDeviceID HTTP/1.1\r\nContent-Length: " +
                                          std::to_string(login.size()) + "\r\n\r\n" + login);
        const auto body = nlohmann::json::parse(reply.body);
        ticket = body["data"]["SessionTicket"];
    }
    ~Fixture() {
        // The server goes first so that it no longer uses the directory when that is deleted. The
        // error_code overload keeps a failed deletion from throwing out of the destructor.
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::filesystem::path dir;
    std::unique_ptr<BackendServer> server;
    std::string ticket;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and kept for the process, so changes one input makes to the data
    // are there for later ones.
    static Fixture fixture;
    std::string request(reinterpret_cast<const char*>(data), size);
    // The search resumes where the ticket was just inserted. Hex digits and a dash cannot spell
    // TICKET, so the loop moves on and ends.
    for (size_t at = request.find("TICKET"); at != std::string::npos; at = request.find("TICKET", at))
        request.replace(at, 6, fixture.ticket);
    const auto reply = fixture.server->Answer(request);
    // Error replies are normal here; a status outside 100 to 599 aborts, which the fuzzer records
    // as a crash.
    if (reply.status < 100 || reply.status > 599) std::abort();
    return 0;
}
