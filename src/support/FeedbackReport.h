#pragma once
// One feedback report as it leaves the game: the form of fields the feedback endpoint takes, and for
// a bug report a copy of the save uploaded beside it as a file part. The upload runs on after the
// popup closes; its copy is deleted when it is done.

#include <string>
#include <utility>
#include <vector>

#include "src/support/FeedbackServices.h"

namespace Caramora {

class FeedbackReport {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    static constexpr const char* kNoTopQuest = "No top quest";

    // The save copy's name: "cr_sv_" + identifier + local time "yyyyMMddTHHmmss" + ".bin", cleaned.
    static std::string SaveCopyName(const std::string& identifier, const eng::DateTime& localTime);
    // The identifier a copy is named after: the backend's device id, else the PlayFab id, else the
    // device's. Never the login itself: a device id is shown only by a one-way digest of it.
    static std::string Identifier(const FeedbackServices& services);
    static std::string Digest(const std::string& secret);
    // "a=b&c=d" with every byte but unreserved ones percent-encoded.
    static std::string UrlEncoded(const Fields& fields);
    // One file part in multipart form data; the boundary is chosen to miss the content.
    static std::string Multipart(const std::string& fileName, const std::string& content,
                                 std::string& boundary);

    // Sends the report; `typeName` is "Gameplay", "Bug", "Other" or "None".
    static void Send(const FeedbackServices& services, const std::string& typeName, int happiness,
                     const std::string& message);

private:
    // Copies the save and uploads the copy; its cleaned name, or empty when there was nothing to copy.
    static std::string UploadSaveCopy(const FeedbackServices& services);
};

}  // namespace Caramora
