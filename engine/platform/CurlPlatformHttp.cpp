/*
 * Supplies the libcurl client as the platform's HttpClient; only the CA file is passed on, the
 * other options keep their defaults.
 */
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/PlatformHttp.h"

namespace eng {

std::unique_ptr<HttpClient> PlatformHttp::Make(const std::string& caFile) {
    CurlHttpClient::Options options;
    options.caFile = caFile;
    return std::make_unique<CurlHttpClient>(options);
}

}  // namespace eng
