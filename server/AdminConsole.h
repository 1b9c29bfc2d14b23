#pragma once

#include <string_view>

#include "server/HttpMessage.h"

namespace Caramora::Server {

// The operator's console at /admin/ on the admin listener: a page and its script, which call /Admin/ with
// the key the operator types in. Served with a policy that lets it load nothing from elsewhere nor be framed.
class AdminConsole {
public:
    // "" (the page) or "console.js".
    static bool IsFile(std::string_view rest);
    static HttpReply Serve(const HttpRequest& request);
};

}  // namespace Caramora::Server
