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

    HttpReply Feedback(const std::multimap<std::string, std::string>& fields, size_t bodyBytes,
                       const std::string& remoteAddr) const;
    HttpReply Upload(const std::string& fileName, const std::string& content, size_t bodyBytes,
                     const std::string& remoteAddr) const;

    // The name with every character other than letters, digits, "_", ".", "@" and "-" removed.
    static std::string CleanName(const std::string& name);

private:
    std::filesystem::path FreePath(const std::filesystem::path& dir, const std::string& name) const;

    void Throttle(const std::string& remoteAddr) const;

    ServerContext& m_context;
    RateLimiter& m_limiter;
};

}  // namespace Caramora::Server
