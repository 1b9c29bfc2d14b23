#pragma once
// Where the game's backend is: PlayFab itself (by title id), a server of our own on the LAN or
// hosted, or the one embedded in the game's process; plus the certificate to trust for it. Set once
// at launch, before the game boots.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class HttpClient;
}

namespace Caramora {

struct BackendSettings {
    // The title the embedded and our own servers accept (they take any), and the default login title.
    static constexpr const char* kDefaultTitleId = "CARA";

    std::string baseUrl;  // "https://host:port", no trailing slash; empty: no backend (offline)
    std::string titleId = kDefaultTitleId;
    std::string caFile;    // PEM certificate(s) trusted instead of the system store (--backend-ca)
    std::string checkUrl;  // the connection check's page; empty: the game's default (none offline)
    // Set for a backend that counts its rate limits on the game's own clock (the built-in one while the
    // game simulates its time): the runner hands it each new time (milliseconds since 1970, UTC), and
    // the pauses it asks for pass in game time.
    std::function<void(std::int64_t)> keepTime;

    // PlayFab's own service for a title.
    static BackendSettings PlayFab(const std::string& titleId);
    // One of our servers: its health page serves as the connection check.
    static BackendSettings OwnServer(std::string baseUrl, std::string caFile = "");
    static BackendSettings Offline() { return {}; }
    // The value of --backend: an https URL of our own server (http only to loopback), or a PlayFab title
    // id. Absent (with `error` set) for anything else.
    static std::optional<BackendSettings> FromAddress(const std::string& address, std::string& error);

    bool IsOffline() const { return baseUrl.empty(); }
    // The HTTP client the runtime should use for this backend: the platform's, trusting `caFile`, or none.
    std::unique_ptr<eng::HttpClient> MakeHttpClient() const;
    // Makes these the settings of the game's backend client and of the connection check.
    void Apply() const;
};

}  // namespace Caramora
