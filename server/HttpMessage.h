#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Caramora::Server {

class OpenFile;

// One request as the endpoints see it, already framed and bounded by the HTTP layer.
struct HttpRequest {
    std::string method;
    std::string path;                            // without the query
    std::string query;                           // after "?", still encoded
    std::string param;                           // the part of the path after the route's prefix
    std::map<std::string, std::string> headers;  // lower-case names; a repeated header keeps its last value
    std::string body;
    std::shared_ptr<OpenFile> bodyFile;  // instead of `body`, for routes that spool
    std::string remoteAddr;
    std::shared_ptr<void> admission;  // what the route's admission reserved, kept while the request lives
    std::shared_ptr<void> budget;     // the body's share of the server's memory for bodies, likewise

    std::string Header(const std::string& lowerName) const {
        const auto it = headers.find(lowerName);
        return it == headers.end() ? std::string() : it->second;
    }
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers{};  // sent besides the content type
    // When set, the body is this file, sent a piece at a time rather than held (`body` is unused).
    std::shared_ptr<OpenFile> file{};
};

}  // namespace Caramora::Server
