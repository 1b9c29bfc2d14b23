/*
 * Turns a request path into a file below the root and builds the reply. Serve checks the name's
 * spelling first, then where the file really lies, then its type and size while reading, and a
 * failure of the requested file at any stage gives the same 404. The constructor resolves the root
 * once so that later comparisons are between canonical paths.
 */
#include "server/StaticSite.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>

#include "server/HttpRouter.h"

namespace Caramora::Server {
namespace {

// The cast is needed because isalnum is undefined for negative char values. Characters such as "%"
// and the backslash are refused.
bool PathCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == '/';
}

// Coding names ignore case, so the header is lowered before the search.
bool AcceptsGzip(const HttpRequest& request) {
    std::string accepted = request.Header("accept-encoding");
    std::transform(accepted.begin(), accepted.end(), accepted.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return accepted.find("gzip") != std::string::npos;
}

std::optional<std::string> ReadBounded(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > StaticSite::kMaxFileBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    // The size is fixed before reading, and the read must deliver all of it: a file that shrank in
    // between gives nullopt instead of a short body. An empty file succeeds with an empty string.
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
    return bytes;
}

}  // namespace

StaticSite::StaticSite(const std::filesystem::path& root) {
    std::error_code error;
    m_root = std::filesystem::canonical(root, error);
    if (error || !std::filesystem::is_directory(m_root))
        throw std::runtime_error("--web-root: " + root.string() + " is no folder");
}

bool StaticSite::IsServablePath(std::string_view rest) {
    if (rest.size() > kMaxPathBytes || !std::all_of(rest.begin(), rest.end(), PathCharacter)) return false;
    size_t start = 0;
    while (start < rest.size()) {
        // Without a further slash find() gives npos, which min() cuts to the length. For
        // "js/app.js" the segments are 0 to 2 and 3 to 9; in "a//b" the second has start and end
        // both at 2 and is refused.
        const size_t end = std::min(rest.find('/', start), rest.size());
        // Empty segments ("//", a leading "/") and those starting with "." (hidden files, "..") are refused.
        if (end == start || rest[start] == '.') return false;
        start = end + 1;
    }
    return true;
}

std::string StaticSite::MimeType(const std::filesystem::path& file) {
    static const std::array<std::pair<const char*, const char*>, 12> kTypes = {{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".json", "application/json"},
        {".css", "text/css; charset=utf-8"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
        {".webmanifest", "application/manifest+json"},
        {".map", "application/json"},
    }};
    const std::string extension = file.extension().string();
    for (const auto& [known, type] : kTypes)
        if (extension == known) return type;
    return "application/octet-stream";
}

bool StaticSite::Inside(const std::filesystem::path& file) const {
    std::error_code error;
    const auto real = std::filesystem::canonical(file, error);
    if (error) return false;
    // Compares whole path components, so /srv/site2 does not count as inside /srv/site, as a plain
    // text prefix would. A file that does not exist has already failed in canonical().
    return std::mismatch(m_root.begin(), m_root.end(), real.begin(), real.end()).first == m_root.end();
}

HttpReply StaticSite::Serve(const HttpRequest& request) const {
    std::string name = request.param;
    if (name.empty() || name.back() == '/') name += "index.html";
    if (!IsServablePath(name)) return HttpRouter::Failure(404);
    const std::filesystem::path file = m_root / name;
    // A link may lead out of the folder: what counts is where the file really is.
    if (!Inside(file)) return HttpRouter::Failure(404);
    HttpReply reply;
    // The type comes from the plain name, so a gzip copy is announced as what it unpacks to.
    reply.contentType = MimeType(file);
    reply.headers = {{"X-Content-Type-Options", "nosniff"}, {"Cache-Control", "no-cache"}};
    std::filesystem::path gzip = file;
    gzip += ".gz";
    // The copy gets its own Inside check because it may be a link too. If it is absent or too
    // large, the plain file is served instead.
    if (AcceptsGzip(request) && Inside(gzip)) {
        if (auto bytes = ReadBounded(gzip)) {
            reply.body = std::move(*bytes);
            reply.headers.emplace_back("Content-Encoding", "gzip");
            // Tells caches that the answer depends on the request's Accept-Encoding.
            reply.headers.emplace_back("Vary", "Accept-Encoding");
            return reply;
        }
    }
    auto bytes = ReadBounded(file);
    if (!bytes) return HttpRouter::Failure(404);
    reply.body = std::move(*bytes);
    return reply;
}

}  // namespace Caramora::Server
