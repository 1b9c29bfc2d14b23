/*
 * Turns failed calls into PlayFabError values and those into readable text. FromResponse fills in
 * a fallback message first and then lets the members of PlayFab's envelope replace it one by one,
 * so a partly damaged envelope still yields what was readable. Local builds the same shape without
 * any HTTP answer, and GenerateErrorReport flattens either kind.
 */
#include "src/online/PlayFabError.h"

#include <nlohmann/json.hpp>

#include "engine/platform/HttpClient.h"

namespace Caramora {
namespace {

// The list is created before the message types are looked at, so a field whose messages are not
// text still appears, with an empty list.
void ReadDetails(const nlohmann::json& details, PlayFabError& error) {
    if (!details.is_object()) return;
    for (const auto& [field, messages] : details.items()) {
        auto& list = error.ErrorDetails[field];
        if (messages.is_string()) list.push_back(messages.get<std::string>());
        if (messages.is_array())
            for (const auto& message : messages)
                if (message.is_string()) list.push_back(message.get<std::string>());
    }
}

}  // namespace

PlayFabError PlayFabError::FromResponse(const eng::HttpResponse& response) {
    PlayFabError error;
    error.HttpCode = response.status;
    error.ErrorMessage = response.error.empty() ? "The backend's answer could not be read." : response.error;
    // Status 0 stands for no HTTP answer at all, so there is no body to parse.
    if (response.status == 0) {
        error.ErrorMessage = "Could not reach the backend: " + response.error;
        return error;
    }
    // Parsing without exceptions gives a discarded value for bad JSON. That is not an object, so
    // the fallback message stays.
    const auto body = nlohmann::json::parse(response.body, nullptr, false);
    if (!body.is_object()) return error;
    if (body.contains("status") && body["status"].is_string()) error.HttpStatus = body["status"];
    if (body.contains("error") && body["error"].is_string()) error.Error = body["error"];
    if (body.contains("errorCode") && body["errorCode"].is_number_integer())
        error.ErrorCode = body["errorCode"];
    if (body.contains("errorMessage") && body["errorMessage"].is_string())
        error.ErrorMessage = body["errorMessage"];
    if (body.contains("errorDetails")) ReadDetails(body["errorDetails"], error);
    return error;
}

PlayFabError PlayFabError::Local(std::string error, int errorCode, std::string message) {
    PlayFabError local;
    local.Error = std::move(error);
    local.ErrorCode = errorCode;
    local.ErrorMessage = std::move(message);
    return local;
}

std::string PlayFabError::GenerateErrorReport() const {
    std::string report = ErrorMessage;
    for (const auto& [field, messages] : ErrorDetails) {
        report += "\n" + field + ": ";
        // Messages "too short" and "taken" under Name add the line "Name: too short, taken".
        for (std::size_t i = 0; i < messages.size(); ++i) report += (i ? ", " : "") + messages[i];
    }
    return report;
}

}  // namespace Caramora
