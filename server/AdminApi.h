#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "server/AdminKey.h"
#include "server/HttpMessage.h"
#include "server/RateLimiter.h"
#include "server/ServerContext.h"

namespace Caramora::Server {

// One call of the operator's API as a handler sees it.
struct AdminCall {
    const nlohmann::json& body;
    const std::string& who;  // the key's id, for the audit log
    int64_t nowMs;
};

using AdminHandler = std::function<nlohmann::json(const AdminCall&)>;

// The dispatcher of `POST /Admin/<Call>` on the admin listener: the caller's rate (counted before the key
// is looked at, so guessing costs as much as asking), a same-origin check against pages of other sites,
// the title's secret key, then the call in PlayFab's envelopes.
class AdminApi {
public:
    AdminApi(ServerContext& context, RateLimiter& limiter, const AdminKey& key);

    void Register(const std::string& name, AdminHandler handler);
    HttpReply Handle(const std::string& name, const HttpRequest& request) const;

private:
    nlohmann::json Run(const AdminHandler& handler, const HttpRequest& request) const;

    ServerContext& m_context;
    RateLimiter& m_limiter;
    const AdminKey& m_key;
    std::map<std::string, AdminHandler> m_calls;
};

}  // namespace Caramora::Server
