#include "engine/platform/FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/PlatformHttp.h"

namespace eng {

struct FetchHttpClient::Transfer {
    HttpRequest request;
    Callback done;
    // The fetch reads these until it ends: the header array points into `request`.
    std::vector<const char*> headers;
    emscripten_fetch_t* fetch = nullptr;
    bool finished = false;
    HttpResponse response;
};

FetchHttpClient::~FetchHttpClient() {
    // Closing a running fetch aborts it; its callbacks no longer come.
    for (auto& transfer : m_transfers)
        if (transfer->fetch) emscripten_fetch_close(transfer->fetch);
}

void FetchHttpClient::Send(HttpRequest request, Callback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    const HttpRequest& r = transfer->request;
    for (const auto& [name, value] : r.headers) {
        transfer->headers.push_back(name.c_str());
        transfer->headers.push_back(value.c_str());
    }
    transfer->headers.push_back(nullptr);

    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strncpy(attributes.requestMethod, r.method.c_str(), sizeof attributes.requestMethod - 1);
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = r.timeoutSeconds > 0 ? static_cast<unsigned long>(r.timeoutSeconds * 1000) : 0;
    attributes.requestHeaders = transfer->headers.data();
    if (!r.body.empty()) {
        attributes.requestData = r.body.data();
        attributes.requestDataSize = r.body.size();
    }
    // The transfer stays in the list until Poll() has delivered it, and the destructor closes any
    // fetch still running, so the pointer the fetch carries never dangles.
    attributes.userData = transfer.get();
    attributes.onsuccess = &OnDone;
    attributes.onerror = &OnDone;
    transfer->fetch = emscripten_fetch(&attributes, r.url.c_str());
    if (!transfer->fetch) {
        transfer->finished = true;
        transfer->response.error = "the browser refused the request";
    }
    m_transfers.push_back(std::move(transfer));
}

void FetchHttpClient::OnDone(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    HttpResponse& response = transfer->response;
    response.status = fetch->status;
    const auto bytes = static_cast<size_t>(fetch->numBytes);
    if (bytes > transfer->request.maxResponseBytes) {
        response = HttpResponse::TooLarge(transfer->request, bytes);
    } else if (fetch->status == 0) {
        response.error = "the request failed or timed out";
    } else {
        if (fetch->data && bytes > 0) response.body.assign(fetch->data, bytes);
        if (fetch->status >= 400) response.error = "HTTP " + std::to_string(fetch->status);
    }
    transfer->finished = true;
    transfer->fetch = nullptr;
    emscripten_fetch_close(fetch);
}

void FetchHttpClient::Poll() {
    std::vector<std::unique_ptr<Transfer>> finished;
    for (auto& transfer : m_transfers)
        if (transfer->finished) finished.push_back(std::move(transfer));
    std::erase(m_transfers, nullptr);
    // Last, so a callback may send a new request.
    for (auto& transfer : finished)
        if (transfer->done) transfer->done(transfer->response);
}

std::unique_ptr<HttpClient> PlatformHttp::Make(const std::string&) {
    return std::make_unique<FetchHttpClient>();
}

}  // namespace eng
