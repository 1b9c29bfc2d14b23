/*
 * Queues requests and fails each one at the next Poll, with status 0 and an error text.
 */
#include "engine/platform/HttpClient.h"

#include <vector>

namespace eng {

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
