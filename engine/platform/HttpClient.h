#pragma once
// HTTP requests whose answers arrive on the main thread: the frame loop calls Poll() once a frame
// and completed requests call their callbacks from there.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::map<std::string, std::string> headers;
    std::string body;
    double timeoutSeconds = 10;
    // A longer answer is refused (and logged) rather than held: the peer may be hostile.
    std::size_t maxResponseBytes = kDefaultMaxResponseBytes;
    static constexpr std::size_t kDefaultMaxResponseBytes = 4u << 20;
};

struct HttpResponse {
    // 0 when the request failed below HTTP (no route, time-out, TLS).
    int status = 0;
    std::string body;
    // Empty on success; otherwise the network error or "HTTP <status>".
    std::string error;
    std::map<std::string, std::string> headers{};  // lower-case names
    bool Failed() const { return !error.empty(); }

    // The failure that answers a body of `bytes` over `request`'s bound, logged once.
    static HttpResponse TooLarge(const HttpRequest& request, std::size_t bytes);
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    virtual ~HttpClient() = default;
    virtual void Send(HttpRequest request, Callback done) = 0;
    virtual void Poll() = 0;
    // For runs that simulate time faster than the clock: lets a frame wait (briefly) for the network
    // instead of racing past answers that are already on their way.
    virtual bool HasPending() const { return false; }
    virtual void WaitForActivity(double /*maxSeconds*/) {}
    // Lets every request in flight run to its end (answer, error or its own time-out), for at most
    // `maxSeconds`; the answers are still handed out by the next Poll(). A simulated run calls it
    // between frames, so an answer arrives at the same point of game time on any machine.
    virtual void Settle(double /*maxSeconds*/) {}
};

// Used where no network exists: every request fails on the next poll, as an unplugged device would.
class OfflineHttpClient : public HttpClient {
public:
    void Send(HttpRequest request, Callback done) override;
    void Poll() override;

private:
    std::vector<std::pair<HttpRequest, Callback>> m_pending;
};

}  // namespace eng
