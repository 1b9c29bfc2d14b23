#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/HttpMessage.h"

namespace Caramora::Server {

struct HttpRoute {
    std::string method;
    std::string path;  // the whole path, or its start when `tail` is set
    bool (*tail)(std::string_view rest) =
        nullptr;  // accepts what follows `path`; it becomes the request's param
    size_t maxBodyBytes = 0;
    std::function<HttpReply(const HttpRequest&)> handle;
    HttpReply tooLarge;  // the answer to a body over maxBodyBytes
    // Asked on the header alone, before a byte of the body is read: a refusal (rate, quota) costs the
    // server none of the body. It may leave a reservation in the request's `admission`. Null: all pass.
    std::function<std::optional<HttpReply>(HttpRequest& head)> admit{};
    // The body goes to a file as it arrives rather than into memory (large uploads).
    bool spool = false;
};

// Which endpoint answers a request, and how large a body each may receive. The connection asks for the
// route as soon as the header is in, so it never reads more of a body than its endpoint accepts.
class HttpRouter {
public:
    void Add(HttpRoute route);

    // The route for (method, path), with the param it takes from the path; null when none matches.
    const HttpRoute* Find(std::string_view method, std::string_view path, std::string* param = nullptr) const;
    // Runs the request's route: 404 when none matches, the route's refusal for a body over its limit, 500
    // (logged) when the endpoint throws.
    HttpReply Dispatch(HttpRequest& request) const;
    // The largest body any route takes.
    size_t MaxBodyBytes() const;

    // PlayFab's error envelope for an HTTP status the transport itself gives (400, 404, 413, 500 ...).
    static HttpReply Failure(int status);

private:
    std::vector<HttpRoute> m_routes;
};

}  // namespace Caramora::Server
