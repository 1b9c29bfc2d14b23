#include "server/NotificationEndpoint.h"

#include <fmt/format.h>

#include "server/ApiError.h"
#include "server/JsonInput.h"
#include "server/NotificationStore.h"
#include "server/TimeFormat.h"

namespace Caramora::Server {

namespace {

constexpr size_t kMaxRecipients = 20;  // reminders go to the player's own devices only
constexpr size_t kMaxTextBytes = 2048;

// OneSignal reports a request it cannot take with 400 and a list of texts.
struct BadRequest {
    std::string message;
};

// An absent member and an explicit null are treated alike: refused when required, otherwise
// accepted.
void CheckTexts(const nlohmann::json& body, const char* member, bool required) {
    const auto it = body.find(member);
    if (it == body.end() || it->is_null()) {
        if (required) throw BadRequest{fmt::format("{} must be given", member)};
        return;
    }
    if (!it->is_object() || it->empty())
        throw BadRequest{fmt::format("{} must be an object of language texts", member)};
    // The type test comes first because get_ref throws on a value that is not a string. The limit
    // counts bytes, and exactly 2048 still pass.
    for (const auto& [language, text] : it->items())
        if (!text.is_string() || text.get_ref<const std::string&>().size() > kMaxTextBytes ||
            language.size() > 16)
            throw BadRequest{fmt::format("{} holds an invalid text", member)};
}

// Whole seconds, the fraction dropped: 1999 ms gives 1.
int64_t UnixSeconds(int64_t ms) {
    return ms / 1000;
}

}  // namespace

HttpReply NotificationEndpoint::BodyTooLarge() {
    return Errors(413, "The request body is too large");
}

HttpReply NotificationEndpoint::Errors(int status, const std::string& message) {
    // The inner braces make a list of one text: {"errors": ["..."]}.
    return HttpReply{status, ClientApi::Dump({{"errors", {message}}})};
}

int64_t NotificationEndpoint::Caller(const std::string& ticket) const {
    const int64_t account = m_api.Authenticate(ticket);
    // Throttling follows authentication so that it counts against a known account, under a key
    // such as "player:42".
    m_api.Throttle(fmt::format("player:{}", account));
    return account;
}

NotificationEndpoint::Request NotificationEndpoint::Read(const std::string& body) const {
    Request request;
    // Text that does not parse becomes a JSON null and meets the same refusal as a list or a
    // number.
    request.body = JsonInput::Parse(body).value_or(nullptr);
    if (!request.body.is_object()) throw BadRequest{"The body must be a JSON object"};
    const nlohmann::json& json = request.body;
    // value() with a string default throws when the member has another type, so the type is looked
    // at first; a missing or non-string app_id reads as empty.
    request.appId =
        json.value("app_id", nlohmann::json("")).is_string() ? json.value("app_id", std::string()) : "";
    // With no id configured, any app_id is accepted.
    if (!m_context.config.oneSignalAppId.empty() && request.appId != m_context.config.oneSignalAppId)
        throw BadRequest{"app_id not found"};
    CheckTexts(json, "contents", true);
    CheckTexts(json, "headings", false);
    CheckTexts(json, "subtitle", false);
    const auto players = json.value("include_player_ids", nlohmann::json());
    if (!players.is_array() || players.empty() || players.size() > kMaxRecipients)
        throw BadRequest{"include_player_ids must list between 1 and 20 players"};
    for (const auto& player : players)
        if (!player.is_string() || player.get_ref<const std::string&>().size() > 128)
            throw BadRequest{"include_player_ids must hold player ids"};
    request.recipients = players.size();
    // Without send_after the reminder is due at once. A moment already past is accepted too, and
    // completed_at can then be earlier than queued_at.
    request.sendAfterMs = m_context.clock.NowMs();
    if (const auto sendAfter = json.value("send_after", nlohmann::json()); !sendAfter.is_null()) {
        const auto when =
            sendAfter.is_string() ? TimeFormat::ParseDateTime(sendAfter.get<std::string>()) : std::nullopt;
        if (!when) throw BadRequest{"send_after is not a date and time"};
        request.sendAfterMs = *when;
    }
    return request;
}

HttpReply NotificationEndpoint::Create(const std::string& body, const std::string& ticket) const {
    try {
        const int64_t account = Caller(ticket);
        const Request request = Read(body);
        const auto now = m_context.clock.NowMs();
        const auto id = m_context.db.Write([&](SqlConnection& db) {
            NotificationStore notifications(db);
            notifications.DeliverDue(now);
            if (notifications.PendingCount(account) >= m_context.config.maxPendingNotificationsPerPlayer)
                throw BadRequest{"Too many scheduled notifications for this player"};
            return notifications.Add(account, request.appId, request.body, request.sendAfterMs, now);
        });
        return HttpReply{
            200, ClientApi::Dump({{"id", id}, {"recipients", request.recipients}, {"external_id", nullptr}})};
    } catch (const BadRequest& bad) {
        return Errors(400, bad.message);
    } catch (const ApiError& error) {
        return Errors(error.HttpStatus(), error.what());
    }
}

HttpReply NotificationEndpoint::View(const std::string& id, const std::string& ticket) const {
    try {
        const int64_t account = Caller(ticket);
        const auto now = m_context.clock.NowMs();
        const auto stored = m_context.db.Write([&](SqlConnection& db) {
            NotificationStore notifications(db);
            notifications.DeliverDue(now);
            return notifications.Find(account, id);
        });
        if (!stored) return Errors(404, "Could not find notification with that id");
        const nlohmann::json& request = stored->request;
        const bool delivered = stored->deliveredMs.has_value();
        const auto recipients = request.value("include_player_ids", nlohmann::json::array()).size();
        nlohmann::json view = {
            {"id", stored->id},
            {"contents", request.value("contents", nlohmann::json::object())},
            {"headings", request.value("headings", nlohmann::json::object())},
            {"subtitle", request.value("subtitle", nlohmann::json::object())},
            {"include_player_ids", request.value("include_player_ids", nlohmann::json::array())},
            {"queued_at", UnixSeconds(stored->createdMs)},
            {"send_after", UnixSeconds(stored->sendAfterMs)},
            {"completed_at", delivered ? nlohmann::json(UnixSeconds(*stored->deliveredMs)) : nullptr},
            {"successful", delivered ? recipients : 0},
            {"remaining", delivered ? 0 : recipients}};
        return HttpReply{200, ClientApi::Dump(view)};
    } catch (const ApiError& error) {
        return Errors(error.HttpStatus(), error.what());
    }
}

}  // namespace Caramora::Server
