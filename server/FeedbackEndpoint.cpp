#include "server/FeedbackEndpoint.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <system_error>

#include "server/ApiError.h"
#include "server/AtomicFile.h"
#include "server/Crypto.h"
#include "server/FormFields.h"
#include "server/OpenFile.h"
#include "server/TimeFormat.h"

namespace Caramora::Server {

namespace {

constexpr size_t kMaxFields = 64;
constexpr size_t kMaxNameBytes = 200;
constexpr int kNameAttempts = 8;

HttpReply Text(int status, const std::string& text) {
    return HttpReply{status, text, "text/plain; charset=utf-8"};
}

// A file name safe on every file system: the clock, then a random tail so two reports never collide.
std::string StampedName(int64_t nowMs, const char* extension) {
    std::string stamp = TimeFormat::FormatIso(nowMs);
    // Colons are not allowed in Windows file names, and dots would blur where the extension
    // starts: 12:30:05.250 becomes 12-30-05-250.
    for (char& c : stamp)
        if (c == ':' || c == '.') c = '-';
    return fmt::format("{}_{}{}", stamp, Crypto::RandomHex(4), extension);
}

// The answer when the disk would not take a report or an upload, naming why; the log keeps the detail.
HttpReply NotStored(const std::system_error& error, const char* what) {
    fmt::print(stderr, "caramora-server: {} not stored: {}\n", what, error.what());
    const int code = error.code().value();
    const std::string cause = code == ENOSPC || code == EDQUOT ? "the server's disk is full"
                              : code == EROFS || code == EACCES || code == EPERM
                                  ? "the server cannot write its data folder"
                                  : "the server could not write it";
    return ClientApi::ErrorReply(
        ApiError("ServiceUnavailable", fmt::format("The {} was not stored: {}.", what, cause)));
}

std::filesystem::path UploadsDir(const ServerContext& context) {
    std::filesystem::path dir = context.dataDir / "uploads";
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

FeedbackEndpoint::FeedbackEndpoint(ServerContext& context, RateLimiter& limiter)
    : m_context(context),
      m_limiter(limiter),
      m_quota(context.clock, UploadsDir(context), context.config.uploadBytesPerAddressPerDay,
              context.config.uploadBytesInAll) {}

std::optional<HttpReply> FeedbackEndpoint::Throttle(const std::string& remoteAddr) const {
    const int64_t wait = m_limiter.Take(remoteAddr);
    if (!wait) return std::nullopt;
    return ClientApi::ErrorReply(
        ApiError::RateLimited("Too many reports from this address; try again later.", wait));
}

std::optional<HttpReply> FeedbackEndpoint::AdmitFeedback(const HttpRequest& head) const {
    return Throttle(head.remoteAddr);
}

std::optional<HttpReply> FeedbackEndpoint::AdmitUpload(HttpRequest& head) const {
    if (auto refused = Throttle(head.remoteAddr)) return refused;
    // A chunked body may run to the route's limit: that much is reserved.
    const std::string length = head.Header("content-length");
    const uint64_t bytes = length.empty() ? m_context.config.maxUploadBytes : std::stoull(length);
    std::optional<ApiError> refusal;
    head.admission = m_quota.Reserve(head.remoteAddr, bytes, refusal);
    if (refusal) return ClientApi::ErrorReply(*refusal);
    return std::nullopt;
}

std::string FeedbackEndpoint::CleanName(const std::string& name) {
    std::string out;
    for (const char c : name) {
        // `isalnum` is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '_' || c == '.' || c == '@' || c == '-') out.push_back(c);
    }
    return out;
}

HttpReply FeedbackEndpoint::Feedback(const std::multimap<std::string, std::string>& fields) const {
    try {
        if (fields.empty() || fields.size() > kMaxFields)
            return ClientApi::ErrorReply(
                ApiError("InvalidParams", "The feedback form is empty or malformed."));
        nlohmann::json report = nlohmann::json::object();
        for (const auto& [key, value] : fields) report[key] = value;
        const int64_t now = m_context.clock.NowMs();
        const nlohmann::json stored = {{"received", TimeFormat::FormatIso(now)}, {"fields", report}};
        // Reports hold device details: readable by the server's owner only.
        AtomicFile::Write(m_context.dataDir / "feedback" / StampedName(now, ".json"), ClientApi::Dump(stored),
                          true);
        return Text(200, "Feedback received.");
    } catch (const ApiError& error) {
        return ClientApi::ErrorReply(error);
    } catch (const std::system_error& error) {
        return NotStored(error, "report");
    }
}

std::filesystem::path FeedbackEndpoint::StoreNew(const std::filesystem::path& dir, const std::string& name,
                                                 std::string_view content) const {
    const std::filesystem::path wanted = dir / name;
    if (AtomicFile::WriteNew(wanted, content, true)) return wanted;
    // Never overwrite an earlier upload: the same name gets the clock and a random tail.
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::filesystem::path other =
            dir / (wanted.stem().string() + "_" +
                   StampedName(m_context.clock.NowMs(), wanted.extension().string().c_str()));
        if (AtomicFile::WriteNew(other, content, true)) return other;
    }
    throw std::runtime_error("no free name for an upload");
}

HttpReply FeedbackEndpoint::Upload(const HttpRequest& request) const {
    std::optional<FileMapping> spooled;
    if (request.bodyFile) spooled.emplace(*request.bodyFile);
    const std::string_view body = spooled ? spooled->View() : std::string_view(request.body);
    const auto parts = FormFields::Multipart(body, request.Header("content-type"));
    for (const auto& part : parts.value_or(std::vector<FormPart>())) {
        if (part.fileName.empty()) continue;
        HttpReply reply = Store(part.fileName, part.content);
        if (auto* ticket = static_cast<UploadQuota::Ticket*>(request.admission.get());
            ticket && reply.status == 200)
            ticket->Commit(part.content.size());
        return reply;
    }
    return ClientApi::ErrorReply(ApiError("InvalidParams", "The upload holds no file."));
}

HttpReply FeedbackEndpoint::Store(const std::string& fileName, std::string_view content) const {
    try {
        const std::string cleaned = CleanName(fileName);
        const bool holdsPath = fileName.find('/') != std::string::npos ||
                               fileName.find('\\') != std::string::npos ||
                               fileName.find("..") != std::string::npos;
        if (holdsPath || cleaned != fileName || cleaned.empty() || cleaned.front() == '.' ||
            cleaned.size() > kMaxNameBytes)
            return ClientApi::ErrorReply(ApiError("InvalidParams", "The file name is not allowed."));
        const std::filesystem::path target = StoreNew(UploadsDir(m_context), cleaned, content);
        return Text(200, "Upload stored as " + target.filename().string());
    } catch (const ApiError& error) {
        return ClientApi::ErrorReply(error);
    } catch (const std::system_error& error) {
        return NotStored(error, "upload");
    }
}

}  // namespace Caramora::Server
