#pragma once
// A folder of static files served read-only under one path (the browser build of the game at /play/).
// Only plain names below the folder are served: no "..", no hidden files, no links out of it, no
// file larger than a bound; each answer carries its file's MIME type, and a gzip copy beside a file
// is served to clients that accept it.

#include <cstdint>
#include <filesystem>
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

    // Whether `rest` (the path after the site's prefix) may name a file: letters, digits, "._-/" only,
    // no empty, "." or ".."-started segments.
    static bool IsServablePath(std::string_view rest);
    static std::string MimeType(const std::filesystem::path& file);

    // The file `request.param` names ("" and names ending in "/" mean their index.html); 404 for
    // anything else.
    HttpReply Serve(const HttpRequest& request) const;

private:
    bool Inside(const std::filesystem::path& file) const;

    std::filesystem::path m_root;
};

}  // namespace Caramora::Server
