#pragma once
// A failed backend call as PlayFab reports it: the HTTP code and status, the error's name and
// number, its message and per-field details. Failures below HTTP and local refusals (no login, no
// backend configured) are reported in the same shape, as PlayFab's own client does.

#include <map>
#include <string>
#include <vector>

namespace eng {
struct HttpResponse;
}

namespace Caramora {

struct PlayFabError {
    static constexpr int kServiceUnavailable = 1123;
    static constexpr int kNotAuthenticated = 1074;

    int HttpCode = 0;
    std::string HttpStatus;
    std::string Error = "ServiceUnavailable";  // PlayFab's name of the error code
    int ErrorCode = kServiceUnavailable;
    std::string ErrorMessage;
    std::map<std::string, std::vector<std::string>> ErrorDetails;
    // How long the backend asked to be left alone (its Retry-After); 0 when it did not say.
    double RetryAfterSeconds = 0;

    // The answer of a call that did not succeed: PlayFab's error envelope when the body holds one.
    static PlayFabError FromResponse(const eng::HttpResponse& response);
    // A call refused before it was sent.
    static PlayFabError Local(std::string error, int errorCode, std::string message);

    // The backend refused the call for coming too soon after others: it is worth sending again later.
    bool IsRateLimited() const { return HttpCode == 429 || Error == "APIClientRequestRateLimitExceeded"; }

    // The message followed by one line per detail ("Field: first, second").
    std::string GenerateErrorReport() const;
};

}  // namespace Caramora
