/*
 * Turns a launch choice of backend into settings and puts them to work. FromAddress sorts the
 * address into an own server or a title id, or refuses it with an error text. The settings it
 * returns do nothing until Apply hands them to the backend client and the connection check.
 * MakeHttpClient builds the transport that fits the same settings, and an empty baseUrl means
 * offline in both.
 */
#include "src/online/BackendSettings.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/CurlHttpClient.h"
#include "src/core/Web.h"
#include "src/online/PlayFabClient.h"

namespace Caramora {
namespace {

// With a start position of 0, rfind can only match at the first character, so the rest of the text
// is not searched.
bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// PlayFab's title ids are short letters and digits; anything else is no title id.
bool IsTitleId(const std::string& text) {
    return !text.empty() && text.size() <= 16 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// The host of "scheme://host[:port][/...]", without brackets or port.
std::string HostOf(const std::string& url) {
    std::string authority = url.substr(url.find("://") + 3);
    authority = authority.substr(0, authority.find('/'));
    if (!authority.empty() && authority.front() == '[') return authority.substr(1, authority.find(']') - 1);
    return authority.substr(0, authority.find(':'));
}

// Plain HTTP is readable and changeable by anyone on the way; only this machine's own loopback is not.
bool IsLoopback(const std::string& host) {
    // The digits-and-dots test keeps out a DNS name that merely begins like a loopback address,
    // such as "127.example.com".
    const bool dotted =
        std::all_of(host.begin(), host.end(), [](unsigned char c) { return std::isdigit(c) || c == '.'; });
    return host == "localhost" || host == "::1" || (StartsWith(host, "127.") && dotted);
}

}  // namespace

BackendSettings BackendSettings::PlayFab(const std::string& titleId) {
    BackendSettings settings;
    settings.baseUrl = "https://" + titleId + ".playfabapi.com";
    settings.titleId = titleId;
    return settings;
}

BackendSettings BackendSettings::OwnServer(std::string baseUrl, std::string caFile) {
    while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
    BackendSettings settings;
    settings.checkUrl = baseUrl + "/health";
    settings.baseUrl = std::move(baseUrl);
    settings.caFile = std::move(caFile);
    return settings;
}

std::optional<BackendSettings> BackendSettings::FromAddress(const std::string& address, std::string& error) {
    if (StartsWith(address, "https://") || StartsWith(address, "http://")) {
        const std::string host = HostOf(address);
        if (StartsWith(address, "http://") && !host.empty() && !IsLoopback(host)) {
            error =
                "--backend: plain http:// is only allowed to this machine (localhost, 127.0.0.1, [::1]); use "
                "https://" +
                host + " instead";
            return std::nullopt;
        }
        if (!host.empty()) return OwnServer(address);
    } else if (IsTitleId(address)) {
        // Reached only without an http(s) prefix, so "example.com" is not taken for a title id:
        // its dot fails the test and the error below is set.
        return PlayFab(address);
    }
    error = "--backend needs an http(s) URL or a PlayFab title id, not \"" + address + "\"";
    return std::nullopt;
}

std::unique_ptr<eng::HttpClient> BackendSettings::MakeHttpClient() const {
    if (IsOffline()) return std::make_unique<eng::OfflineHttpClient>();
    eng::CurlHttpClient::Options options;
    options.caFile = caFile;
    return std::make_unique<eng::CurlHttpClient>(options);
}

void BackendSettings::Apply() const {
    PlayFabClient::SetSettings(*this);
    // Offline play fetches nothing at all, not even the connection check's page.
    Orlu::Web::SetCheckUrl(IsOffline() ? "" : checkUrl.empty() ? Orlu::Web::kDefaultCheckUrl : checkUrl);
}

}  // namespace Caramora
