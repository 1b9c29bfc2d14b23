#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Caramora::Server {

// A failed call in PlayFab's terms: the error name, its number and the HTTP status it travels with.
// Handlers throw it; the dispatcher turns it into PlayFab's error envelope.
class ApiError : public std::runtime_error {
public:
    ApiError(std::string error, std::string message, nlohmann::json details = nullptr);
    // APIClientRequestRateLimitExceeded, telling the caller how long to wait.
    static ApiError RateLimited(std::string message, int64_t retryAfterSeconds);

    const std::string& Error() const { return m_error; }
    int ErrorCode() const;
    int HttpStatus() const;
    // Seconds the caller should wait before it asks again (sent as Retry-After); 0: no advice.
    int64_t RetryAfterSeconds() const { return m_retryAfterSeconds; }
    // {"code", "status", "error", "errorCode", "errorMessage"[, "errorDetails"][, "retryAfterSeconds"]}
    nlohmann::json Envelope() const;

    // The number PlayFab gives an error name; 1000 (InvalidParams) for a name it does not know.
    static int CodeOf(const std::string& error);
    static std::string StatusText(int httpStatus);

private:
    std::string m_error;
    nlohmann::json m_details;
    int64_t m_retryAfterSeconds = 0;
};

}  // namespace Caramora::Server
