/*
 * Tests whether a page can be fetched and hands the answer to a callback. CheckConnection starts a
 * coroutine on the host, which sends one request and waits until the response handler has stored
 * an answer. The URL is shared by all callers but copied as a check starts, so changing it affects
 * later checks only.
 */
#include "src/core/Web.h"

#include <memory>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/platform/HttpClient.h"

namespace Orlu {
namespace {

std::string& Url() {
    static std::string url = Web::kDefaultCheckUrl;
    return url;
}

}  // namespace

void Web::SetCheckUrl(std::string url) {
    Url() = std::move(url);
}
const std::string& Web::CheckUrl() {
    return Url();
}

void Web::CheckConnection(std::function<void(bool)> callback, double timeoutSeconds) {
    if (WebHost* host = WebHost::Instance())
        host->StartCoroutine(CheckRoutine(Url(), std::move(callback), timeoutSeconds));
}

eng::Coroutine Web::CheckRoutine(std::string url, std::function<void(bool)> callback, double timeoutSeconds) {
    if (url.empty()) {  // offline: no page may be fetched
        if (callback) callback(false);
        co_return;
    }
    // Shared ownership keeps the slot valid for the handler even if the coroutine is gone.
    auto answer = std::make_shared<std::optional<eng::HttpResponse>>();
    eng::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    eng::Runtime::Get().Http().Send(std::move(request),
                                    [answer](const eng::HttpResponse& r) { *answer = r; });
    const auto answered = [answer] { return answer->has_value(); };
    co_await eng::WaitUntil(answered);
    const eng::HttpResponse& response = **answer;
    // An answer with status 404 counts as failed too, while 204 counts as connected.
    const bool failed = response.Failed() || response.status >= 400;
    if (failed) {
        const std::string error =
            response.Failed() ? response.error : "HTTP/1.1 " + std::to_string(response.status);
        eng::Log::Warning("Url : " + url + " returned error : " + error);
    }
    if (callback) callback(!failed);
}

}  // namespace Orlu
