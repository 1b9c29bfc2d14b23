/*
 * Keeps the routes in a list and answers requests through them. Find picks the first route that
 * fits, so the order of the Add calls decides between overlapping ones. Dispatch runs the chosen
 * endpoint and turns its exceptions into a reply, while Failure builds replies for errors that no
 * endpoint handled.
 */
#include "server/HttpRouter.h"

#include <fmt/format.h>

#include <algorithm>

#include "server/ApiError.h"
#include "server/ClientApi.h"

namespace Caramora::Server {

void HttpRouter::Add(HttpRoute route) {
    m_routes.push_back(std::move(route));
}

const HttpRoute* HttpRouter::Find(std::string_view method, std::string_view path, std::string* param) const {
    for (const HttpRoute& route : m_routes) {
        // A known path asked for with another method matches nothing and so ends as 404.
        if (route.method != method) continue;
        if (!route.tail) {
            if (path != route.path) continue;
            if (param) param->clear();
            return &route;
        }
        if (path.substr(0, route.path.size()) != route.path) continue;
        const std::string_view rest = path.substr(route.path.size());
        // With the path "/x/", a request for "/x/7" offers "7" to `tail`; if that is rejected,
        // later routes still get their chance.
        if (!route.tail(rest)) continue;
        if (param) param->assign(rest);
        return &route;
    }
    return nullptr;
}

HttpReply HttpRouter::Dispatch(HttpRequest& request) const {
    // Fills request.param, which is why the request is not const; the endpoint then reads it.
    const HttpRoute* route = Find(request.method, request.path, &request.param);
    if (!route) return Failure(404);
    if (request.body.size() > route->maxBodyBytes) return route->tooLarge;
    try {
        return route->handle(request);
    } catch (const std::exception& error) {
        fmt::print(stderr, "caramora-server: {} failed: {}\n", request.path, error.what());
    } catch (...) {
        fmt::print(stderr, "caramora-server: {} failed\n", request.path);
    }
    return ClientApi::ErrorReply(ApiError("InternalServerError", "An unexpected error occurred."));
}

size_t HttpRouter::MaxBodyBytes() const {
    size_t most = 0;
    for (const HttpRoute& route : m_routes) most = std::max(most, route.maxBodyBytes);
    return most;
}

HttpReply HttpRouter::Failure(int status) {
    // The order matters: 413 and 404 have their own names, 500 and up share one, and what remains,
    // such as 400, is "InvalidParams".
    const std::string error = status == 413   ? "DataLengthExceeded"
                              : status == 404 ? "NotFound"
                              : status >= 500 ? "InternalServerError"
                                              : "InvalidParams";
    const nlohmann::json envelope = {
        {"code", status},
        {"status", ApiError::StatusText(status)},
        {"error", error},
        {"errorCode", ApiError::CodeOf(error)},
        {"errorMessage", fmt::format("The request failed with HTTP {}.", status)}};
    return HttpReply{status, envelope.dump()};
}

}  // namespace Caramora::Server
