#pragma once

#include <map>
#include <string>

namespace Caramora::Server {

// One request as the endpoints see it, already framed and bounded by the HTTP layer.
struct HttpRequest {
    std::string method;
    std::string path;                            // without the query
    std::string query;                           // after "?", still encoded
    std::string param;                           // the part of the path after the route's prefix
    std::map<std::string, std::string> headers;  // lower-case names; a repeated header keeps its last value
    std::string body;
    std::string remoteAddr;

    std::string Header(const std::string& lowerName) const {
        const auto it = headers.find(lowerName);
        return it == headers.end() ? std::string() : it->second;
    }
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

}  // namespace Caramora::Server
