#include "src/online/PlayFabClient.h"

#include <fmt/format.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"

namespace Caramora {
namespace {

constexpr int kRateLimitedCode = 1199;  // PlayFab's number for APIClientRequestRateLimitExceeded

// One copy for the whole process, made on first use. Until SetSettings runs its baseUrl is empty,
// so calls fail as offline.
BackendSettings& CurrentSettings() {
    static BackendSettings settings;
    return settings;
}

// A success is HTTP 200 with PlayFab's envelope {code, status, data}; anything else is a failure.
const nlohmann::json* DataOf(const eng::HttpResponse& response, const nlohmann::json& body) {
    if (response.Failed() || response.status != 200 || !body.is_object()) return nullptr;
    // Static because its address is returned; the other result points into `body` and is valid
    // only as long as that lives.
    static const nlohmann::json kEmpty = nlohmann::json::object();
    const auto data = body.find("data");
    if (data == body.end() || data->is_null()) return &kEmpty;  // calls answered with PlayFab's EmptyResponse
    return data->is_object() ? &*data : nullptr;
}

}  // namespace

void PlayFabClient::SetSettings(BackendSettings settings) {
    CurrentSettings() = std::move(settings);
}

const BackendSettings& PlayFabClient::Settings() {
    return CurrentSettings();
}

PlayFabClient::PlayFabClient() = default;
PlayFabClient::~PlayFabClient() = default;

void PlayFabClient::LoginWithAndroidDeviceID(const std::string& deviceId, Success success, Failure failure) {
    Login("LoginWithAndroidDeviceID",
          {{"TitleId", Settings().titleId}, {"AndroidDeviceId", deviceId}, {"CreateAccount", true}},
          std::move(success), std::move(failure));
}

// CreateAccount is false here, unlike the device login: an unknown id must fail instead of opening
// a new, empty account.
void PlayFabClient::LoginWithCustomID(const std::string& customId, Success success, Failure failure) {
    Login("LoginWithCustomID",
          {{"TitleId", Settings().titleId}, {"CustomId", customId}, {"CreateAccount", false}},
          std::move(success), std::move(failure));
}

void PlayFabClient::Login(const char* call, nlohmann::ordered_json request, Success success,
                          Failure failure) {
    auto keepTicket = [this, success = std::move(success)](const nlohmann::json& data) {
        const auto ticket = data.find("SessionTicket");
        if (ticket != data.end() && ticket->is_string()) m_sessionTicket = ticket->get<std::string>();
        if (success) success(data);
    };
    Send({call, request.dump(), false, std::move(keepTicket), std::move(failure)});
}

void PlayFabClient::Call(const std::string& name, nlohmann::ordered_json request, Success success,
                         Failure failure) {
    if (!IsClientLoggedIn()) {
        if (failure)
            failure(PlayFabError::Local("NotAuthenticated", PlayFabError::kNotAuthenticated,
                                        "Must be logged in to call this method"));
        return;
    }
    Send({name, request.dump(), true, std::move(success), std::move(failure)});
}

void PlayFabClient::Send(Pending call) {
    call.order = ++m_calls;
    if (Settings().IsOffline()) {
        if (call.failure)
            call.failure(PlayFabError::Local("ServiceUnavailable", PlayFabError::kServiceUnavailable,
                                             "No backend is configured (offline)."));
        return;
    }
    // Behind calls that already wait, so the backend sees them in the order the game made them.
    if (m_waiting.empty() && HeldForSeconds() <= 0) return Transmit(std::move(call));
    if (m_waiting.size() >= kMaxWaitingCalls) {
        if (call.failure)
            call.failure(PlayFabError::Local("APIClientRequestRateLimitExceeded", kRateLimitedCode,
                                             "Too many calls are waiting for the backend."));
        return;
    }
    m_waiting.push_back(std::move(call));
}

void PlayFabClient::Pump() {
    if (HeldForSeconds() > 0) return;
    auto ready = std::move(m_waiting);
    m_waiting.clear();
    for (Pending& call : ready) Transmit(std::move(call));
}

double PlayFabClient::HeldForSeconds() const {
    return m_waiting.empty() ? 0 : m_pacer.HeldFor(BackendClockMs());
}

std::int64_t PlayFabClient::BackendClockMs() {
    eng::Runtime& runtime = eng::Runtime::Get();
    return Settings().keepTime ? runtime.GetClock().TickCountMs() : runtime.WallClockMs();
}

void PlayFabClient::Transmit(Pending call) {
    eng::HttpRequest http;
    http.method = "POST";
    http.url = Settings().baseUrl + "/Client/" + call.name;
    http.headers = {{"Content-Type", "application/json"}, {"X-PlayFabSDK", kSdkHeader}};
    // The ticket of the moment: a call that waited may go out after a new login.
    const std::string ticket = call.withTicket ? m_sessionTicket : std::string();
    if (call.withTicket) http.headers["X-Authorization"] = ticket;
    http.body = call.body;
    std::weak_ptr<int> alive = m_alive;
    eng::Runtime::Get().Http().Send(std::move(http), [this, alive, ticket, call = std::move(call)](
                                                         const eng::HttpResponse& response) mutable {
        if (alive.expired()) return;
        const auto body = nlohmann::json::parse(response.body, nullptr, false);
        if (const nlohmann::json* data = DataOf(response, body)) {
            if (call.success) call.success(*data);
            return;
        }
        const PlayFabError error = PlayFabError::FromResponse(response);
        if (error.IsRateLimited()) return RateLimited(std::move(call), error);
        if (call.failure) call.failure(error);
        if (!ticket.empty() && (error.Error == "InvalidSessionTicket" || error.Error == "NotAuthenticated"))
            RefusedTicket(ticket);
    });
}

void PlayFabClient::RateLimited(Pending call, const PlayFabError& error) {
    const double wait = std::clamp(error.RetryAfterSeconds > 0 ? error.RetryAfterSeconds : kDefaultRetryAfter,
                                   0.0, kMaxRetryAfter);
    const bool first = m_waiting.empty();
    m_pacer.Hold(wait, BackendClockMs());
    if (first)
        eng::Log::Warning(fmt::format("The backend asks for a pause ({}): {} is sent again in {:g} s",
                                      error.ErrorMessage, call.name, wait));
    // Back in its place in line: the backend sees the calls in the order the game made them.
    const auto later = std::find_if(m_waiting.begin(), m_waiting.end(),
                                    [&](const Pending& waiting) { return waiting.order > call.order; });
    m_waiting.insert(later, std::move(call));
}

void PlayFabClient::RefusedTicket(const std::string& ticket) {
    // Answers of calls sent before a new login must not drop the new ticket.
    if (ticket != m_sessionTicket) return;
    // Cleared before the notice, so the listener already finds the client logged out. If two calls
    // sent with ticket A are both refused, the second compares A with the now empty ticket and
    // returns, so the loss is reported once.
    m_sessionTicket.clear();
    if (m_sessionLost) m_sessionLost();
}

}  // namespace Caramora
