#include "server/StaticSite.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <utility>

#include "server/HttpRouter.h"
#include "server/OpenFile.h"

namespace Caramora::Server {

struct StaticSite::Found {
    std::shared_ptr<OpenFile> file;
    struct stat info {};
};

namespace {

constexpr const char* kImmutable = "public, max-age=31536000, immutable";
constexpr size_t kMinHashDigits = 8;

// The cast is needed because isalnum is undefined for negative char values. Characters such as "%"
// and the backslash are refused.
bool PathCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == '/';
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool AcceptsGzip(const HttpRequest& request) {
    return Lower(request.Header("accept-encoding")).find("gzip") != std::string::npos;
}

// Opens `name` below the directory `dirFd` one segment at a time, following no link on the way.
int OpenBeneath(int dirFd, const std::string& name) {
    int current = ::dup(dirFd);
    size_t start = 0;
    while (current >= 0) {
        const size_t slash = name.find('/', start);
        const bool last = slash == std::string::npos;
        const std::string segment = name.substr(start, last ? std::string::npos : slash - start);
        // O_NONBLOCK: a FIFO planted in the folder must not hold the thread that opens it.
        const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (last ? O_NONBLOCK : O_DIRECTORY);
        const int next = ::openat(current, segment.c_str(), flags);
        ::close(current);
        if (last) return next;
        current = next;
        start = slash + 1;
    }
    return -1;
}

// The validator of one version of a file: its size and modification time to the nanosecond.
std::string ETagOf(const struct stat& info, bool gzip) {
    return fmt::format("\"{:x}-{:x}.{:x}{}\"", static_cast<uint64_t>(info.st_size),
                       static_cast<uint64_t>(info.st_mtim.tv_sec),
                       static_cast<uint64_t>(info.st_mtim.tv_nsec), gzip ? "-gz" : "");
}

bool TagListed(const std::string& list, const std::string& tag) {
    if (list.find('*') != std::string::npos) return true;
    const std::string_view bare = std::string_view(tag).substr(1, tag.size() - 2);
    size_t at = 0;
    // Weak comparison: "W/" is ignored on either side.
    while ((at = list.find(bare, at)) != std::string::npos) {
        const bool opens = at > 0 && list[at - 1] == '"';
        const bool closes = at + bare.size() < list.size() && list[at + bare.size()] == '"';
        if (opens && closes) return true;
        at += bare.size();
    }
    return false;
}

// Whether the client already holds this version (If-None-Match wins over If-Modified-Since).
bool NotModified(const HttpRequest& request, const std::string& etag, int64_t modified) {
    const std::string tags = request.Header("if-none-match");
    if (!tags.empty()) return TagListed(tags, etag);
    const auto since = StaticSite::ParseHttpDate(request.Header("if-modified-since"));
    return since && modified <= *since;
}

}  // namespace

StaticSite::StaticSite(const std::filesystem::path& root) {
    m_rootFd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_rootFd < 0) throw std::runtime_error("--web-root: " + root.string() + " is no folder");
}

StaticSite::~StaticSite() {
    ::close(m_rootFd);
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

bool StaticSite::IsHashedName(std::string_view name) {
    name = name.substr(name.rfind('/') == std::string_view::npos ? 0 : name.rfind('/') + 1);
    const size_t extension = name.rfind('.');
    if (extension == std::string_view::npos || extension == 0) return false;
    const size_t start = name.rfind('.', extension - 1);
    if (start == std::string_view::npos) return false;
    const std::string_view hash = name.substr(start + 1, extension - start - 1);
    return hash.size() >= kMinHashDigits && std::all_of(hash.begin(), hash.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

std::string StaticSite::HttpDate(int64_t unixSeconds) {
    const auto seconds = static_cast<time_t>(unixSeconds);
    struct tm civil {};
    gmtime_r(&seconds, &civil);
    char text[64] = {};
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &civil);
    return text;
}

std::optional<int64_t> StaticSite::ParseHttpDate(const std::string& text) {
    struct tm civil {};
    const char* end = strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &civil);
    if (!end || *end != '\0') return std::nullopt;
    return static_cast<int64_t>(timegm(&civil));
}

std::optional<StaticSite::Found> StaticSite::Open(const std::string& name) const {
    const int fd = OpenBeneath(m_rootFd, name);
    if (fd < 0) return std::nullopt;
    Found found{std::make_shared<OpenFile>(fd)};
    // What counts is the file that was opened, not what the name says now.
    if (::fstat(fd, &found.info) != 0 || !S_ISREG(found.info.st_mode) ||
        static_cast<std::uintmax_t>(found.info.st_size) > kMaxFileBytes)
        return std::nullopt;
    return found;
}

HttpReply StaticSite::Serve(const HttpRequest& request) const {
    std::string name = request.param;
    if (name.empty() || name.back() == '/') name += "index.html";
    if (!IsServablePath(name)) return HttpRouter::Failure(404);
    return ServeName(std::move(name), request);
}

HttpReply StaticSite::ServeName(std::string name, const HttpRequest& request) const {
    std::optional<Found> found;
    const bool gzip = AcceptsGzip(request) && (found = Open(name + ".gz"));
    if (!gzip) found = Open(name);
    if (!found) return HttpRouter::Failure(404);
    HttpReply reply;
    reply.contentType = MimeType(name);
    const std::string etag = ETagOf(found->info, gzip);
    const int64_t modified = found->info.st_mtim.tv_sec;
    reply.headers = {{"X-Content-Type-Options", "nosniff"},
                     {"Cache-Control", IsHashedName(name) ? kImmutable : "no-cache"},
                     {"ETag", etag},
                     {"Last-Modified", HttpDate(modified)},
                     {"Vary", "Accept-Encoding"}};
    if (NotModified(request, etag, modified)) {
        reply.status = 304;
        return reply;
    }
    if (gzip) reply.headers.emplace_back("Content-Encoding", "gzip");
    reply.file = std::move(found->file);
    return reply;
}

}  // namespace Caramora::Server
