#pragma once
// The desktop HTTP client: libcurl's multi interface, advanced by Poll() once a frame, so requests
// never block and answers arrive on the main thread. HTTPS certificates are checked against the
// system's store, or against a CA file when one is configured.

#include <map>
#include <memory>
#include <string>

#include "engine/platform/HttpClient.h"

namespace eng {

class CurlHttpClient : public HttpClient {
public:
    struct Options {
        // PEM bundle to trust instead of the system store (a private backend's own CA); empty: system.
        std::string caFile;
        double connectTimeoutSeconds = 10;
        // Redirects followed per request (the sheet export redirects once).
        long maxRedirects = 5;
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Send(HttpRequest request, Callback done) override;
    void Poll() override;
    int PendingCount() const { return static_cast<int>(m_transfers.size()); }
    bool HasPending() const override { return !m_transfers.empty(); }
    void WaitForActivity(double maxSeconds) override;
    void Settle(double maxSeconds) override;

private:
    struct Transfer;

    void Finish(void* easy, int result);

    Options m_options;
    void* m_multi;
    std::map<void*, std::unique_ptr<Transfer>> m_transfers;
};

}  // namespace eng
