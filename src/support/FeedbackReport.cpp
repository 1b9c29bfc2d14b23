#include "src/support/FeedbackReport.h"

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/platform/Log.h"
#include "src/support/FeedbackPopup.h"

namespace Caramora {
namespace {

namespace fs = std::filesystem;

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in && !in.eof()) throw std::runtime_error("cannot read " + path.string());
    return bytes.str();
}

}  // namespace

std::string FeedbackReport::Digest(const std::string& secret) {
    if (secret.empty()) return {};
    // FNV-1a, 64 bits: the identifier it stands for is 128 random bits, so the digest names the
    // device without giving away the login.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : secret) hash = (hash ^ c) * 1099511628211ull;
    return fmt::format("dev{:016x}", hash);
}

std::string FeedbackReport::Identifier(const FeedbackServices& services) {
    const auto text = [](const std::function<std::string()>& get) { return get ? get() : std::string(); };
    if (std::string device = text(services.backendDeviceId); !device.empty()) return Digest(device);
    return text(services.playFabId);
}

std::string FeedbackReport::SaveCopyName(const std::string& identifier, const eng::DateTime& t) {
    const std::string stamp = fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}", t.Year(), t.Month(), t.Day(),
                                          t.Hour(), t.Minute(), t.Second());
    return FeedbackPopup::CleanInput(fmt::format("cr_sv_{}{}{}", identifier, stamp, ".bin"));
}

std::string FeedbackReport::UrlEncoded(const Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        for (const std::string* part : {&name, &value}) {
            for (const unsigned char c : *part)
                out += Unreserved(c) ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
            if (part == &name) out += '=';
        }
    }
    return out;
}

std::string FeedbackReport::Multipart(const std::string& fileName, const std::string& content,
                                      std::string& boundary) {
    boundary = "caramora-upload-boundary";
    while (content.find(boundary) != std::string::npos) boundary += "-x";
    return fmt::format(
        "--{0}\r\nContent-Disposition: form-data; name=\"file\"; filename=\"{1}\"\r\n"
        "Content-Type: application/octet-stream\r\n\r\n{2}\r\n--{0}--\r\n",
        boundary, fileName, content);
}

std::string FeedbackReport::UploadSaveCopy(const FeedbackServices& services) {
    std::error_code missing;
    if (services.saveFile.empty() || !fs::exists(services.saveFile, missing)) return {};
    const std::string name =
        SaveCopyName(Identifier(services), services.localNow ? services.localNow() : eng::DateTime());
    if (name.empty()) {
        eng::Log::Error("Upload file name is empty");
        return {};
    }
    const fs::path copy = services.dataFolder / name;
    std::string content;
    try {
        fs::copy_file(services.saveFile, copy, fs::copy_options::overwrite_existing);
        content = ReadFile(copy);
    } catch (const std::exception& error) {
        eng::Log::Info(error.what());
        return {};
    }
    if (services.uploadUrl.empty() || !services.http) {
        fs::remove(copy, missing);
        return name;
    }
    eng::HttpRequest upload;
    upload.method = "POST";
    std::string boundary;
    upload.body = Multipart(name, content, boundary);
    upload.url = services.uploadUrl;
    upload.headers = {{"Content-Type", "multipart/form-data; boundary=" + boundary}};
    upload.timeoutSeconds = 60;
    const std::size_t total = upload.body.size();
    services.http().Send(std::move(upload), [copy, total](const eng::HttpResponse& answer) {
        eng::Log::Info(fmt::format("{0}    uploaded {1} of {1} bytes. {2} % complete...",
                                   copy.filename().string(), answer.Failed() ? 0 : total,
                                   answer.Failed() ? 0 : 100));
        eng::Log::Info("------------");
        if (answer.Failed()) {
            eng::Log::Error(answer.error);
        } else {
            eng::Log::Info("File upload Completed: " + copy.string());
            eng::Log::Info("Server Response:" + answer.body);
        }
        std::error_code ignored;
        fs::remove(copy, ignored);
    });
    return name;
}

void FeedbackReport::Send(const FeedbackServices& services, const std::string& typeName, int happiness,
                          const std::string& message) {
    const std::string saveFileName = typeName == "Bug" ? UploadSaveCopy(services) : std::string();
    const FeedbackDevice device = services.device ? services.device() : FeedbackDevice{};
    const bool backend = services.hasBackend && services.hasBackend();
    const Fields fields{
        {"tag", typeName},
        {"happiness", std::to_string(happiness)},
        {"feedback", message},
        {"device_model", device.model},
        {"device_uid", Digest(services.backendDeviceId ? services.backendDeviceId() : "")},
        {"device_gpu_name", device.gpuName},
        {"device_os", device.os},
        {"device_cpu_name", fmt::format("{} : CORES({})", device.cpuName, device.cpuCount)},
        {"device_ram", std::to_string(device.ramMb)},
        {"device_vram", std::to_string(device.vramMb)},
        {"build_id", services.buildString},
        {"contract_lv", std::to_string(services.contractLevel ? services.contractLevel() : 0)},
        {"current_quest", services.currentQuest ? services.currentQuest() : kNoTopQuest},
        {"playfab_name", backend ? fmt::format("{} ({})", services.playFabId ? services.playFabId() : "",
                                               services.displayName ? services.displayName() : "")
                                 : std::string()},
        {"save_file_name", saveFileName},
    };
    if (services.feedbackUrl.empty() || !services.http) return;
    eng::HttpRequest form;
    form.method = "POST";
    form.url = services.feedbackUrl;
    form.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    form.body = UrlEncoded(fields);
    services.http().Send(std::move(form), [](const eng::HttpResponse& answer) {
        if (answer.Failed())
            eng::Log::Error(answer.error);
        else
            eng::Log::Info("Form upload complete!");
    });
}

}  // namespace Caramora
