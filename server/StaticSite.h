#pragma once
// A folder of static files served read-only under one path (the browser build of the game at /play/).
// Only plain names below the folder are served: no "..", no hidden files, no links at all (each step of
// the path is opened below the last without following one, so a link swapped in mid-request cannot lead
// out), no file larger than a bound. Each answer carries its file's MIME type and validators (ETag,
// Last-Modified) and answers a matching conditional request with 304; a name carrying a content hash
// ("name.<hex>.ext") may be cached for a year, anything else is revalidated. A gzip copy beside a file is
// served to clients that accept it. Files are sent from their descriptor a piece at a time.

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "server/HttpMessage.h"

namespace Caramora::Server {

class StaticSite {
public:
    // The largest file served; the game's own files are a few megabytes.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
    static constexpr size_t kMaxPathBytes = 256;

    // Throws std::runtime_error when `root` is no folder.
    explicit StaticSite(const std::filesystem::path& root);
    ~StaticSite();
    StaticSite(const StaticSite&) = delete;
    StaticSite& operator=(const StaticSite&) = delete;

    // Whether `rest` (the path after the site's prefix) may name a file: letters, digits, "._-/" only,
    // no empty, "." or ".."-started segments.
    static bool IsServablePath(std::string_view rest);
    static std::string MimeType(const std::filesystem::path& file);
    // Whether the file's name carries a hash of its content ("caramora.3f9a0c1d.wasm"), so that a new build
    // gets a new name and the old one can be cached for good.
    static bool IsHashedName(std::string_view name);
    // "Sun, 06 Nov 1994 08:49:37 GMT"; the parse is absent for anything else.
    static std::string HttpDate(int64_t unixSeconds);
    static std::optional<int64_t> ParseHttpDate(const std::string& text);

    // The file `request.param` names ("" and names ending in "/" mean their index.html); 404 for
    // anything else.
    HttpReply Serve(const HttpRequest& request) const;
    // The file `name` (already a servable path) names.
    HttpReply ServeName(std::string name, const HttpRequest& request) const;

private:
    struct Found;
    // The regular file `name` names below the root, opened without following a link; absent otherwise.
    std::optional<Found> Open(const std::string& name) const;

    int m_rootFd = -1;
};

}  // namespace Caramora::Server
