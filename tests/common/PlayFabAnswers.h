#pragma once
// Answers in the backend's envelope, for tests that script the backend's side of a conversation.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/HttpClient.h"

namespace testing_support {

// A successful call carrying `data`.
eng::HttpResponse PlayFabOk(const nlohmann::json& data);
// A refused call with the backend's error name, code and message.
eng::HttpResponse PlayFabFailure(int status, const std::string& error, int code, const std::string& message);

}  // namespace testing_support
