#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "server/ClientApi.h"
#include "server/RateLimiter.h"
#include "server/UploadQuota.h"

namespace Caramora::Server {

// The feedback form (POST /scripts/cr_feedback, URL-encoded or multipart fields) and the save-file upload
// (POST /cr_sv_upload.php, one multipart file part), both stored under the data folder. Upload names are
// must already be clean (as the game cleans them); a name holding a path is refused, never followed.
// Refusals carry PlayFab's error envelope like every other endpoint.
class FeedbackEndpoint {
public:
    FeedbackEndpoint(ServerContext& context, RateLimiter& limiter);

    // On the header, before the body is read: the per-address rate, and for an upload the quota its
    // length takes (left in `head.admission` for Upload). A refusal, or nothing to go on.
    std::optional<HttpReply> AdmitFeedback(const HttpRequest& head) const;
    std::optional<HttpReply> AdmitUpload(HttpRequest& head) const;

    // The body sizes are bounded by the HTTP layer (maxFormBodyBytes, maxUploadBytes) before these run.
    HttpReply Feedback(const std::multimap<std::string, std::string>& fields) const;
    // The upload route's whole request: one multipart file part, in memory or spooled to a file.
    HttpReply Upload(const HttpRequest& request) const;

    // The name with every character other than letters, digits, "_", ".", "@" and "-" removed.
    static std::string CleanName(const std::string& name);

private:
    // Stores `content` under `name` in `dir`, or beside it under a fresh name; the path it took.
    std::filesystem::path StoreNew(const std::filesystem::path& dir, const std::string& name,
                                   std::string_view content) const;
    HttpReply Store(const std::string& fileName, std::string_view content) const;
    std::optional<HttpReply> Throttle(const std::string& remoteAddr) const;

    ServerContext& m_context;
    RateLimiter& m_limiter;
    mutable UploadQuota m_quota;
};

}  // namespace Caramora::Server
