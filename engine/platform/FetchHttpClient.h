#pragma once
// The browser's HTTP client: emscripten's fetch. The browser answers between frames; Poll() hands
// the finished answers to their callbacks, so they arrive on the frame loop as on the desktop.

#include <memory>
#include <vector>

#include "engine/platform/HttpClient.h"

struct emscripten_fetch_t;

namespace eng {

class FetchHttpClient : public HttpClient {
public:
    FetchHttpClient() = default;
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    void Send(HttpRequest request, Callback done) override;
    void Poll() override;
    bool HasPending() const override { return !m_transfers.empty(); }

private:
    struct Transfer;

    static void OnDone(emscripten_fetch_t* fetch);

    std::vector<std::unique_ptr<Transfer>> m_transfers;
};

}  // namespace eng
