#include "engine/platform/ServerPushService.h"

#include <algorithm>

#include "engine/platform/Browser.h"

namespace eng {
namespace {

// The server's ids are UUIDs; anything else is not put into an address.
bool IsNotificationId(const std::string& id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '-';
    });
}

std::string English(const nlohmann::json& request, const char* member) {
    const auto it = request.find(member);
    if (it == request.end() || !it->is_object()) return {};
    const auto en = it->find("en");
    return en != it->end() && en->is_string() ? en->get<std::string>() : std::string();
}

nlohmann::json Parsed(const HttpResponse& response) {
    nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) body = nlohmann::json::object();
    if (response.Failed() && !body.contains("errors"))
        body["errors"] = nlohmann::json::array({response.error});
    return body;
}

}  // namespace

ServerPushService::ServerPushService(Settings settings) : m_settings(std::move(settings)) {
    if (!m_settings.launcher)
        m_settings.launcher = [](const std::vector<std::string>& argv) {
            return Browser::IsOnPath(argv.front()) && Browser::Spawn(argv);
        };
}

PushService::Subscription ServerPushService::SubscriptionState() const {
    const std::string userId = m_settings.userId ? m_settings.userId() : std::string();
    const bool reachable = !m_settings.endpoint.empty() && m_settings.http && m_settings.ticket &&
                           !m_settings.ticket().empty() && !userId.empty();
    return {reachable, reachable, userId};
}

void ServerPushService::PromptForPushNotifications(std::function<void(bool)> answered) {
    // A desktop asks no question of its own: the game's was the player's say.
    if (answered) answered(true);
}

void ServerPushService::PostNotification(const nlohmann::json& request, Answer success, Answer failure) {
    if (!SubscriptionState().subscribed) {
        if (failure) failure({{"errors", {"Not subscribed"}}});
        return;
    }
    HttpRequest post;
    post.method = "POST";
    post.url = m_settings.endpoint;
    post.headers = {{"Content-Type", "application/json; charset=utf-8"},
                    {"X-Authorization", m_settings.ticket()}};
    nlohmann::json body = request;
    if (!m_settings.appId.empty()) body["app_id"] = m_settings.appId;
    post.body = body.dump();
    Posted posted{"", English(request, "contents"), English(request, "subtitle")};
    m_settings.http().Send(
        std::move(post), [this, posted, success = std::move(success),
                          failure = std::move(failure)](const HttpResponse& response) mutable {
            const nlohmann::json answer = Parsed(response);
            const std::string id =
                answer.value("id", nlohmann::json()).is_string() ? answer["id"].get<std::string>() : "";
            if (response.Failed() || !IsNotificationId(id)) {
                if (failure) failure(answer);
                return;
            }
            posted.id = id;
            m_posted.push_back(std::move(posted));
            if (success) success(answer);
        });
}

void ServerPushService::Update(double now) {
    if (now < m_nextCheck || m_posted.empty() || !SubscriptionState().subscribed) return;
    m_nextCheck = now + kDeliveryCheckSeconds;
    for (const Posted& posted : m_posted) CheckDelivery(posted);
}

void ServerPushService::CheckDelivery(const Posted& posted) {
    HttpRequest get;
    get.url = m_settings.endpoint + "/" + posted.id;
    get.headers = {{"X-Authorization", m_settings.ticket()}};
    m_settings.http().Send(std::move(get), [this, id = posted.id](const HttpResponse& response) {
        if (response.Failed()) return;
        const nlohmann::json view = Parsed(response);
        if (view.value("completed_at", nlohmann::json()).is_null()) return;
        const auto it =
            std::find_if(m_posted.begin(), m_posted.end(), [&id](const Posted& p) { return p.id == id; });
        if (it == m_posted.end()) return;  // cleared meanwhile
        const Posted delivered = *it;
        m_posted.erase(it);
        Show(delivered);
    });
}

void ServerPushService::Show(const Posted& posted) {
    std::vector<std::string> argv{kNotifier};
    if (!m_settings.appName.empty()) argv.push_back("--app-name=" + m_settings.appName);
    // "--" ends the options: a title that starts with a dash stays a title.
    argv.insert(argv.end(), {"--", posted.title, posted.text});
    m_settings.launcher(argv);
}

}  // namespace eng
