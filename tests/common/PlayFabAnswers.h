#pragma once
// Answers in the backend's envelope, for tests that script the backend's side of a conversation.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/HttpClient.h"

namespace testing_support {

// A successful call carrying `data`.
eng::HttpResponse PlayFabOk(const nlohmann::json& data);
// A refused call with the backend's error name, code and message.
eng::HttpResponse PlayFabFailure(int status, const std::string& error, int code, const std::string& message);

// Plays the backend at `base` for one request: logs the call and its body in `calls`, logs the player
// in with a fixed session and leaves every other call to `answer`; a request elsewhere gets 204.
using PlayFabCalls = std::vector<std::pair<std::string, nlohmann::json>>;
using PlayFabScript = std::function<eng::HttpResponse(const std::string& call, const nlohmann::json& body)>;
eng::HttpResponse AnswerPlayFab(const eng::HttpRequest& request, const std::string& base, PlayFabCalls& calls,
                                const PlayFabScript& answer);

}  // namespace testing_support
