#include "engine/platform/HttpClient.h"

#include <vector>

#include "engine/platform/Log.h"

namespace eng {

HttpResponse HttpResponse::TooLarge(const HttpRequest& request, std::size_t bytes) {
    HttpResponse response;
    response.error = "the answer is larger than " + std::to_string(request.maxResponseBytes) + " bytes";
    Log::Warning("HTTP " + request.method + " " + request.url + ": answer of " + std::to_string(bytes) +
                 " bytes or more refused (" + response.error + ")");
    return response;
}

void OfflineHttpClient::Send(HttpRequest request, Callback done) {
    m_pending.emplace_back(std::move(request), std::move(done));
}

void OfflineHttpClient::Poll() {
    // The list is taken over first, so a callback may call Send; that request waits for the
    // following Poll.
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (auto& [request, done] : pending) {
        HttpResponse response;
        response.error = "Cannot resolve destination host";
        if (done) done(response);
    }
}

}  // namespace eng
