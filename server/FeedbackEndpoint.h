#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "server/ClientApi.h"
#include "server/RateLimiter.h"

namespace Caramora::Server {

// The feedback form (POST /scripts/cr_feedback, URL-encoded or multipart fields) and the save-file upload
// (POST /cr_sv_upload.php, one multipart file part), both stored under the data folder. Upload names are
// must already be clean (as the game cleans them); a name holding a path is refused, never followed.
// Refusals carry PlayFab's error envelope like every other endpoint.
class FeedbackEndpoint {
public:
    FeedbackEndpoint(ServerContext& context, RateLimiter& limiter) : m_context(context), m_limiter(limiter) {}

    // The body sizes are bounded by the HTTP layer (maxFormBodyBytes, maxUploadBytes) before these run.
    HttpReply Feedback(const std::multimap<std::string, std::string>& fields,
                       const std::string& remoteAddr) const;
    HttpReply Upload(const std::string& fileName, const std::string& content,
                     const std::string& remoteAddr) const;

    // The name with every character other than letters, digits, "_", ".", "@" and "-" removed.
    static std::string CleanName(const std::string& name);

private:
    // Stores `content` under `name` in `dir`, or beside it under a fresh name; the path it took.
    std::filesystem::path StoreNew(const std::filesystem::path& dir, const std::string& name,
                                   const std::string& content) const;

    void Throttle(const std::string& remoteAddr) const;

    ServerContext& m_context;
    RateLimiter& m_limiter;
};

}  // namespace Caramora::Server
