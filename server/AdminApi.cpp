#include "server/AdminApi.h"

#include <fmt/format.h>

#include "server/ApiError.h"
#include "server/ClientApi.h"

namespace Caramora::Server {

namespace {

// A browser names the page that sent a request in Origin (and, lately, says whether it was another
// site's): a page of another site may not drive the console with a key it got hold of.
bool CrossSite(const HttpRequest& request) {
    if (request.Header("sec-fetch-site") == "cross-site") return true;
    const std::string origin = request.Header("origin");
    if (origin.empty()) return false;
    const std::string host = request.Header("host");
    return origin != "https://" + host && origin != "http://" + host;
}

}  // namespace

AdminApi::AdminApi(ServerContext& context, RateLimiter& limiter, const AdminKey& key)
    : m_context(context), m_limiter(limiter), m_key(key) {}

void AdminApi::Register(const std::string& name, AdminHandler handler) {
    m_calls[name] = std::move(handler);
}

nlohmann::json AdminApi::Run(const AdminHandler& handler, const HttpRequest& request) const {
    if (const int64_t wait = m_limiter.Take("admin:" + request.remoteAddr))
        throw ApiError::RateLimited("The caller has exceeded the request rate limit.", wait);
    if (CrossSite(request)) throw ApiError("NotAuthorized", "Requests from other sites are refused.");
    const std::string key = request.Header("x-secretkey");
    if (key.empty()) throw ApiError("NotAuthenticated", "This API method needs the title's secret key.");
    if (key.size() > 256 || !m_key.Matches(key))
        throw ApiError("NotAuthenticated", "The secret key is not valid for this title.");
    return handler(AdminCall{ClientApi::ParseBody(request.body), m_key.Id(), m_context.clock.NowMs()});
}

HttpReply AdminApi::Handle(const std::string& name, const HttpRequest& request) const {
    const auto it = m_calls.find(name);
    return ClientApi::Answer("admin " + name, [&] {
        if (it == m_calls.end())
            throw ApiError("NotFound", fmt::format("There is no Admin API call {}.", name));
        return Run(it->second, request);
    });
}

}  // namespace Caramora::Server
