/*
 * Builds backend responses and routes a scripted request: the address decides whether it is a
 * backend call, the call is logged, and then either the fixed login or the test's script answers
 * it.
 */
#include "tests/common/PlayFabAnswers.h"

#include <nlohmann/json.hpp>

namespace testing_support {

eng::HttpResponse PlayFabOk(const nlohmann::json& data) {
    eng::HttpResponse response;
    response.status = 200;
    response.body = nlohmann::json{{"code", 200}, {"status", "OK"}, {"data", data}}.dump();
    return response;
}

eng::HttpResponse PlayFabFailure(int status, const std::string& error, int code, const std::string& message) {
    eng::HttpResponse response;
    response.status = status;
    response.error = "HTTP " + std::to_string(status);
    response.body = nlohmann::json{
        {"code", status},
        {"status", "BadRequest"},
        {"error", error},
        {"errorCode", code},
        {"errorMessage",
         message}}.dump();
    return response;
}

eng::HttpResponse AnswerPlayFab(const eng::HttpRequest& request, const std::string& base, PlayFabCalls& calls,
                                const PlayFabScript& answer) {
    const std::string prefix = base + "/Client/";
    // Searching from position 0 alone makes this a test for a leading prefix.
    if (request.url.rfind(prefix, 0) != 0) return {204, "", ""};
    const std::string call = request.url.substr(prefix.size());
    const nlohmann::json body = nlohmann::json::parse(request.body);
    // Logging comes before the login check, so `calls` holds logins too, and their place in the
    // order counts.
    calls.emplace_back(call, body);
    if (call == "LoginWithAndroidDeviceID") return PlayFabOk({{"PlayFabId", "P1"}, {"SessionTicket", "T1"}});
    return answer(call, body);
}

}  // namespace testing_support
