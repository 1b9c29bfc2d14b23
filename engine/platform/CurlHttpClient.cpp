#include "engine/platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <chrono>
#include <map>
#include <vector>

#include "engine/platform/Log.h"

namespace eng {
namespace {

// How long one wait of Settle() lasts before it looks at the clock again.
constexpr int kSettlePollMs = 10;

// curl_global_init is not thread-safe and must run before the first handle; once per process.
void InitCurlOnce() {
    // The static's initialiser runs once even when several threads arrive together.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) Log::Error("libcurl could not be initialised");
}

// One header line of the answer; a redirect's lines are dropped when the next answer's status line comes.
std::size_t KeepHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& headers = *static_cast<std::map<std::string, std::string>*>(user);
    const std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) headers.clear();
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) return size * count;
    std::string name = line.substr(0, colon);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t start = line.find_first_not_of(" \t", colon + 1);
    const std::size_t end = line.find_last_not_of(" \t\r\n");
    headers[name] = start == std::string::npos || end < start ? "" : line.substr(start, end - start + 1);
    return size * count;
}

long Milliseconds(double seconds) {
    return seconds > 0 ? static_cast<long>(seconds * 1000.0) : 0;
}

}  // namespace

struct CurlHttpClient::Transfer {
    HttpRequest request;
    Callback done;
    std::string body;
    std::map<std::string, std::string> answerHeaders;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    std::size_t received = 0;  // counted on past the bound, for the log

    ~Transfer() { curl_slist_free_all(headers); }

    // Returning less than was given ends the transfer: nothing past the bound is held.
    static std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        self->received += size * count;
        if (self->received > self->request.maxResponseBytes) return 0;
        self->body.append(data, size * count);
        return size * count;
    }
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : m_options(std::move(options)) {
    InitCurlOnce();
    m_multi = curl_multi_init();
}

// Handles leave the multi handle before being cleaned up, and the buffers go after the handles
// that point at them. Callbacks of unfinished requests are not called.
CurlHttpClient::~CurlHttpClient() {
    for (auto& [easy, transfer] : m_transfers) {
        curl_multi_remove_handle(m_multi, easy);
        curl_easy_cleanup(easy);
    }
    m_transfers.clear();
    curl_multi_cleanup(m_multi);
}

void CurlHttpClient::Send(HttpRequest request, Callback done) {
    CURL* easy = curl_easy_init();
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    const HttpRequest& r = transfer->request;

    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, m_options.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(r.timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(m_options.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_options.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, m_options.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &KeepHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer->answerHeaders);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    if (r.method != "GET") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    if (r.method == "HEAD") curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    if (!r.body.empty() || r.method == "POST" || r.method == "PUT" || r.method == "PATCH") {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    }
    for (const auto& [name, value] : r.headers)
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    // An empty Expect header keeps curl from waiting for "100 Continue" on larger bodies.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    m_transfers.emplace(easy, std::move(transfer));
    curl_multi_add_handle(m_multi, easy);
}

void CurlHttpClient::WaitForActivity(double maxSeconds) {
    if (m_transfers.empty()) return;
    curl_multi_poll(static_cast<CURLM*>(m_multi), nullptr, 0, static_cast<int>(maxSeconds * 1000), nullptr);
}

void CurlHttpClient::Settle(double maxSeconds) {
    using clock = std::chrono::steady_clock;
    const auto until = clock::now() + std::chrono::duration<double>(maxSeconds);
    int running = 0;
    // Finished transfers keep their message in the multi handle until Poll() reads it.
    for (curl_multi_perform(m_multi, &running); running > 0 && clock::now() < until;
         curl_multi_perform(m_multi, &running))
        curl_multi_poll(static_cast<CURLM*>(m_multi), nullptr, 0, kSettlePollMs, nullptr);
}

void CurlHttpClient::Poll() {
    int running = 0;
    curl_multi_perform(m_multi, &running);
    // Collected first, because Finish removes handles and its callback may add new ones, which
    // should not happen while the message queue is being read.
    std::vector<std::pair<CURL*, CURLcode>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &queued))
        if (message->msg == CURLMSG_DONE) finished.emplace_back(message->easy_handle, message->data.result);
    for (const auto& [easy, result] : finished) Finish(easy, result);
}

void CurlHttpClient::Finish(void* easy, int result) {
    const auto it = m_transfers.find(easy);
    if (it == m_transfers.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    m_transfers.erase(it);

    HttpResponse response;
    if (transfer->received > transfer->request.maxResponseBytes || result == CURLE_FILESIZE_EXCEEDED) {
        response = HttpResponse::TooLarge(transfer->request, transfer->received);
    } else if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.body = std::move(transfer->body);
        response.headers = std::move(transfer->answerHeaders);
        if (status >= 400) response.error = "HTTP " + std::to_string(status);
    } else {
        const std::string detail = transfer->error;
        response.error = detail.empty() ? curl_easy_strerror(static_cast<CURLcode>(result)) : detail;
    }
    curl_multi_remove_handle(m_multi, easy);
    curl_easy_cleanup(easy);
    // Last, so a callback may send a new request.
    if (transfer->done) transfer->done(response);
}

}  // namespace eng
