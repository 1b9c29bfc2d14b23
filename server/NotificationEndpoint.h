#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "server/ClientApi.h"

namespace Caramora::Server {

// OneSignal's create-notification call, in its shape: the game posts a reminder addressed to its own device
// with a "send_after" moment; it is stored and counts as delivered once that moment has passed. Answers
// and errors are OneSignal's ({"id", "recipients"} and {"errors": [...]}).
class NotificationEndpoint {
public:
    NotificationEndpoint(ServerContext& context, const ClientApi& api) : m_context(context), m_api(api) {}

    // POST /api/v1/notifications
    HttpReply Create(const std::string& body, const std::string& ticket) const;
    // GET /api/v1/notifications/<id>
    HttpReply View(const std::string& id, const std::string& ticket) const;
    // The refusal of a body over maxFormBodyBytes.
    static HttpReply BodyTooLarge();

private:
    struct Request {
        nlohmann::json body;
        std::string appId;
        int64_t sendAfterMs = 0;
        size_t recipients = 0;
    };

    Request Read(const std::string& body) const;
    int64_t Caller(const std::string& ticket) const;
    static HttpReply Errors(int status, const std::string& message);

    ServerContext& m_context;
    const ClientApi& m_api;
};

}  // namespace Caramora::Server
