#pragma once
// Builds this platform's HTTP client, so the game never names a concrete one: libcurl's multi
// interface on the desktop, the browser's fetch on the web.

#include <memory>
#include <string>

#include "engine/platform/HttpClient.h"

namespace eng {

class PlatformHttp {
public:
    // `caFile`: PEM certificate(s) trusted instead of the system store; empty: the system's. The
    // browser always trusts its own store, so it ignores the file.
    static std::unique_ptr<HttpClient> Make(const std::string& caFile);
};

}  // namespace eng
