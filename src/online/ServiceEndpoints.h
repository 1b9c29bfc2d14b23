#pragma once
// The addresses of the services beside the backend (push reminders, feedback, save uploads) and the
// push application's identifier, from the settings file. An address given as a path is on the
// game's backend; a full https address stands as it is.

#include <string>

namespace Caramora {

class ServiceEndpoints {
public:
    static constexpr const char* kPath = "Config/Services";
    static constexpr const char* kPushAppId = "PUSH_APP_ID";
    static constexpr const char* kPushEndpoint = "PUSH_ENDPOINT";
    static constexpr const char* kFeedbackEndpoint = "FEEDBACK_ENDPOINT";
    static constexpr const char* kSaveUploadEndpoint = "SAVE_UPLOAD_ENDPOINT";

    // The setting's text; empty when missing.
    static std::string Setting(const char* key);
    // The full address; empty when it is missing, or a path while the game has no backend.
    static std::string Address(const char* key);
};

}  // namespace Caramora
