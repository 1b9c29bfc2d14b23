/*
 * Sends the game's calls to the backend and keeps the session ticket they need. Logins go out
 * without a ticket and store the one they receive; Call refuses to send until there is one. Both
 * end in Send, which posts the JSON and later runs either the success or the failure callback. An
 * answer that refuses the ticket in use clears it and reports the session as lost. The settings
 * are shared by all clients.
 */
#include "src/online/PlayFabClient.h"

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/HttpClient.h"

namespace Caramora {
namespace {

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
        // Stored before the callback runs, so that `success` can already make calls needing the
        // ticket.
        if (ticket != data.end() && ticket->is_string()) m_sessionTicket = ticket->get<std::string>();
        if (success) success(data);
    };
    Send(call, std::move(request), false, std::move(keepTicket), std::move(failure));
}

void PlayFabClient::Call(const std::string& name, nlohmann::ordered_json request, Success success,
                         Failure failure) {
    if (!IsClientLoggedIn()) {
        // Runs before Call returns, unlike a failure the server answers, so callers must be ready
        // for it at once.
        if (failure)
            failure(PlayFabError::Local("NotAuthenticated", PlayFabError::kNotAuthenticated,
                                        "Must be logged in to call this method"));
        return;
    }
    Send(name, std::move(request), true, std::move(success), std::move(failure));
}

void PlayFabClient::Send(const std::string& name, nlohmann::ordered_json request, bool withTicket,
                         Success success, Failure failure) {
    const BackendSettings& settings = Settings();
    if (settings.IsOffline()) {
        if (failure)
            failure(PlayFabError::Local("ServiceUnavailable", PlayFabError::kServiceUnavailable,
                                        "No backend is configured (offline)."));
        return;
    }
    eng::HttpRequest http;
    http.method = "POST";
    http.url = settings.baseUrl + "/Client/" + name;
    http.headers = {{"Content-Type", "application/json"}, {"X-PlayFabSDK", kSdkHeader}};
    if (withTicket) http.headers["X-Authorization"] = m_sessionTicket;
    http.body = request.dump();
    // The answer may arrive after this client is gone. The weak pointer does not keep the client
    // alive, and the lambda checks it before touching `this`; neither callback runs in that case.
    std::weak_ptr<int> alive = m_alive;
    // A copy of the ticket as sent, since m_sessionTicket may have changed when the answer comes.
    // It stays empty for logins, so their failures never count as a lost session.
    const std::string ticket = withTicket ? m_sessionTicket : std::string();
    eng::Runtime::Get().Http().Send(std::move(http), [this, alive, ticket, success = std::move(success),
                                                      failure = std::move(failure)](
                                                         const eng::HttpResponse& response) {
        if (alive.expired()) return;
        // Parsed without exceptions: a body that is not JSON, such as a proxy's HTML page, is no
        // object and ends as a failure.
        const auto body = nlohmann::json::parse(response.body, nullptr, false);
        if (const nlohmann::json* data = DataOf(response, body)) {
            if (success) success(*data);
            return;
        }
        const PlayFabError error = PlayFabError::FromResponse(response);
        // The call's own failure callback comes first, then the notice that the session is lost.
        if (failure) failure(error);
        if (!ticket.empty() && (error.Error == "InvalidSessionTicket" || error.Error == "NotAuthenticated"))
            RefusedTicket(ticket);
    });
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
