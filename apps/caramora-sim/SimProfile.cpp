#include "apps/caramora-sim/SimProfile.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Caramora::Sim {
namespace {

template <class T>
bool Read(const nlohmann::json& j, const char* key, T& out, std::string& error) {
    if (!j.contains(key)) return true;
    try {
        out = j.at(key).get<T>();
        return true;
    } catch (const nlohmann::json::exception&) {
        error = std::string("\"") + key + "\" has the wrong type";
        return false;
    }
}

std::string RangeProblem(const SimProfile& p) {
    if (p.name.empty()) return "\"name\" is missing";
    if (p.sessionStartHours.empty()) return "\"sessionStartHours\" is empty";
    for (std::size_t i = 0; i < p.sessionStartHours.size(); ++i) {
        const double h = p.sessionStartHours[i];
        if (!(h >= 0 && h < 24) || (i > 0 && h <= p.sessionStartHours[i - 1]))
            return "\"sessionStartHours\" must rise within 0..24";
    }
    // Each session must end before the next begins (the first of the next day included).
    double gapHours = 24;
    for (std::size_t i = 0; i < p.sessionStartHours.size(); ++i) {
        const double next = i + 1 < p.sessionStartHours.size() ? p.sessionStartHours[i + 1]
                                                               : p.sessionStartHours.front() + 24;
        gapHours = std::min(gapHours, next - p.sessionStartHours[i]);
    }
    if (!(p.sessionSeconds > 0) || p.sessionSeconds >= gapHours * 3600)
        return "\"sessionSeconds\" must be positive and end before the next session";
    if (p.days < 1 || p.days > 365) return "\"days\" must be within 1..365";
    if (!(p.tapsPerSecond >= 0 && p.tapsPerSecond <= 30)) return "\"tapsPerSecond\" must be within 0..30";
    if (!(p.tapResumeFill >= 0 && p.tapResumeFill <= 1)) return "\"tapResumeFill\" must be within 0..1";
    if (p.stopAtContract < 1) return "\"stopAtContract\" must be at least 1";
    if (!(p.sampleSeconds >= 1)) return "\"sampleSeconds\" must be at least 1";
    return {};
}

}  // namespace

std::optional<SimProfile> SimProfile::FromJsonText(const std::string& text, std::string& error) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    SimProfile p;
    const bool ok =
        Read(j, "name", p.name, error) && Read(j, "sessionStartHours", p.sessionStartHours, error) &&
        Read(j, "sessionSeconds", p.sessionSeconds, error) && Read(j, "days", p.days, error) &&
        Read(j, "tapsPerSecond", p.tapsPerSecond, error) &&
        Read(j, "tapResumeFill", p.tapResumeFill, error) && Read(j, "buysQuotes", p.buysQuotes, error) &&
        Read(j, "hiresTransport", p.hiresTransport, error) &&
        Read(j, "takesContracts", p.takesContracts, error) &&
        Read(j, "collectsQuestsAndJobs", p.collectsQuestsAndJobs, error) &&
        Read(j, "stopAtContract", p.stopAtContract, error) &&
        Read(j, "sampleSeconds", p.sampleSeconds, error);
    if (!ok) return std::nullopt;
    error = RangeProblem(p);
    if (!error.empty()) return std::nullopt;
    return p;
}

std::optional<SimProfile> SimProfile::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto profile = FromJsonText(text.str(), error);
    if (!profile) error = file.string() + ": " + error;
    return profile;
}

std::vector<SimProfile> SimProfile::LoadFolder(const std::filesystem::path& folder, std::string& error) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) error = "cannot read the folder " + folder.string();
    std::sort(files.begin(), files.end());
    std::vector<SimProfile> profiles;
    for (const auto& file : files) {
        auto p = Load(file, error);
        if (!p) return {};
        profiles.push_back(std::move(*p));
    }
    return profiles;
}

}  // namespace Caramora::Sim
