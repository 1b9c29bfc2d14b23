#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "server/HttpMessage.h"
#include "server/RateLimiter.h"
#include "server/ServerContext.h"

namespace Caramora::Server {

// One call of PlayFab's Client API as a handler sees it.
struct Call {
    const nlohmann::json& body;
    int64_t accountId;  // the caller's account; 0 for the login calls
    int64_t nowMs;
};

using CallHandler = std::function<nlohmann::json(const Call&)>;

// The dispatcher of `POST /Client/<Call>`: reads the JSON body, checks the session ticket and the caller's
// rate, runs the call's handler and wraps the answer or the failure in PlayFab's envelopes.
class ClientApi {
public:
    ClientApi(ServerContext& context, RateLimiter& limiter);

    // `needsTicket` false only for the login calls.
    void Register(const std::string& name, bool needsTicket, CallHandler handler);
    HttpReply Handle(const std::string& name, const std::string& body, const std::string& ticket,
                     const std::string& remoteAddr) const;

    // The account a ticket logs in, or an ApiError (NotAuthenticated, InvalidSessionTicket, throttling).
    int64_t Authenticate(const std::string& ticket) const;
    // Throws PlayFab's throttling error when `caller` has used up its rate.
    void Throttle(const std::string& caller) const;

    // The refusal of a body over the configured limit.
    HttpReply BodyTooLarge() const;

    static std::string Dump(const nlohmann::json& value);
    static HttpReply ErrorReply(const class ApiError& error);
    // What a client is told when storage fails, naming the cause (a full disk, a folder that cannot be
    // written, a busy database); the operator's log line says the same with the storage's own words.
    static class ApiError StorageFailure(int storageCode);

private:
    struct Entry {
        bool needsTicket;
        CallHandler handler;
    };

    nlohmann::json Run(const Entry& entry, const std::string& body, const std::string& ticket,
                       const std::string& remoteAddr) const;

    ServerContext& m_context;
    RateLimiter& m_limiter;
    std::map<std::string, Entry> m_calls;
};

}  // namespace Caramora::Server
