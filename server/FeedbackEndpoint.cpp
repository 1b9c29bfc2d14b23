#include "server/FeedbackEndpoint.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <cctype>

#include "server/ApiError.h"
#include "server/AtomicFile.h"
#include "server/Crypto.h"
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
    for (char& c : stamp)
        if (c == ':' || c == '.') c = '-';
    return fmt::format("{}_{}{}", stamp, Crypto::RandomHex(4), extension);
}

}  // namespace

void FeedbackEndpoint::Throttle(const std::string& remoteAddr) const {
    if (const int64_t wait = m_limiter.Take(remoteAddr))
        throw ApiError::RateLimited("Too many reports from this address; try again later.", wait);
}

std::string FeedbackEndpoint::CleanName(const std::string& name) {
    std::string out;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '_' || c == '.' || c == '@' || c == '-') out.push_back(c);
    }
    return out;
}

HttpReply FeedbackEndpoint::Feedback(const std::multimap<std::string, std::string>& fields,
                                     const std::string& remoteAddr) const {
    try {
        Throttle(remoteAddr);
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
    }
}

std::filesystem::path FeedbackEndpoint::StoreNew(const std::filesystem::path& dir, const std::string& name,
                                                 const std::string& content) const {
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

HttpReply FeedbackEndpoint::Upload(const std::string& fileName, const std::string& content,
                                   const std::string& remoteAddr) const {
    try {
        Throttle(remoteAddr);
        const std::string cleaned = CleanName(fileName);
        const bool holdsPath = fileName.find('/') != std::string::npos ||
                               fileName.find('\\') != std::string::npos ||
                               fileName.find("..") != std::string::npos;
        if (holdsPath || cleaned != fileName || cleaned.empty() || cleaned.front() == '.' ||
            cleaned.size() > kMaxNameBytes)
            return ClientApi::ErrorReply(ApiError("InvalidParams", "The file name is not allowed."));
        const std::filesystem::path dir = m_context.dataDir / "uploads";
        std::filesystem::create_directories(dir);
        const std::filesystem::path target = StoreNew(dir, cleaned, content);
        return Text(200, "Upload stored as " + target.filename().string());
    } catch (const ApiError& error) {
        return ClientApi::ErrorReply(error);
    }
}

}  // namespace Caramora::Server
