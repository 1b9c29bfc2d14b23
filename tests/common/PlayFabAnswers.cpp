#include "tests/common/PlayFabAnswers.h"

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

}  // namespace testing_support
