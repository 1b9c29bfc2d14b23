#pragma once
// The game's client of PlayFab's Client API over the engine's HTTP client: POST /Client/<Call> with a
// JSON body, PlayFab's answer envelope unwrapped, the session ticket of the login sent with every
// later call. Answers arrive on the main thread during the frame's HTTP poll; an answer that comes
// after the client is gone is dropped. A call the backend refuses as too many (HTTP 429) is sent
// again once its Retry-After has passed, with the calls made meanwhile waiting behind it, so nothing
// the game asked for is lost to a rate limit.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "src/online/BackendSettings.h"
#include "src/online/CallPacer.h"
#include "src/online/PlayFabError.h"

namespace Caramora {

class PlayFabClient {
public:
    using Success = std::function<void(const nlohmann::json& data)>;
    using Failure = std::function<void(const PlayFabError& error)>;
    static constexpr const char* kSdkHeader = "CaramoraClient-1.0";
    // A refusal that says nothing of how long to wait waits this long; none waits longer than the cap.
    static constexpr double kDefaultRetryAfter = 2;
    static constexpr double kMaxRetryAfter = 60;
    // Calls kept while the backend asks to wait; beyond these, new calls fail at once.
    static constexpr std::size_t kMaxWaitingCalls = 64;

    // The backend every client talks to (class-wide, as PlayFab's own settings are).
    static void SetSettings(BackendSettings settings);
    static const BackendSettings& Settings();

    PlayFabClient();
    ~PlayFabClient();
    PlayFabClient(const PlayFabClient&) = delete;
    PlayFabClient& operator=(const PlayFabClient&) = delete;

    bool IsClientLoggedIn() const { return !m_sessionTicket.empty(); }
    // Called when the backend refuses the session ticket (expired or revoked): the ticket is dropped
    // first, so the handler can log in again.
    void SetSessionLostHandler(std::function<void()> handler) { m_sessionLost = std::move(handler); }
    // The login's session, for the backend's side endpoints (the sandbox store); empty when logged out.
    const std::string& SessionTicket() const { return m_sessionTicket; }

    // Logs in with a device identifier, creating the account on first use; keeps the session ticket.
    void LoginWithAndroidDeviceID(const std::string& deviceId, Success success, Failure failure);
    // Logs in with a custom id (a recovery code); an unknown one fails with AccountNotFound.
    void LoginWithCustomID(const std::string& customId, Success success, Failure failure);
    // A call that needs the login: refused locally (NotAuthenticated) while logged out. The request's
    // members go out in the order given.
    void Call(const std::string& name, nlohmann::ordered_json request, Success success, Failure failure);

    // Sends the calls that waited for the backend's Retry-After once it has passed; once a frame.
    void Pump();
    // Seconds before the waiting calls may go, on the backend's clock (real time, or the game's for a
    // backend that keeps the game's time); 0 when nothing waits.
    double HeldForSeconds() const;

private:
    // Now, in milliseconds, on the clock the backend counts its pauses on.
    static std::int64_t BackendClockMs();

    struct Pending {
        std::string name;
        std::string body;
        bool withTicket = false;
        Success success;
        Failure failure;
        std::uint64_t order = 0;  // when the game made it
    };

    void Login(const char* call, nlohmann::ordered_json request, Success success, Failure failure);
    void Send(Pending call);
    void Transmit(Pending call);
    void RateLimited(Pending call, const PlayFabError& error);

    void RefusedTicket(const std::string& ticket);

    std::string m_sessionTicket;
    std::function<void()> m_sessionLost;
    CallPacer m_pacer;
    std::deque<Pending> m_waiting;
    std::uint64_t m_calls = 0;
    // Expires with the client, so answers in flight find out it is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Caramora
