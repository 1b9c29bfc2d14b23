/*
 * Collects the texts that describe the build and the device. Report puts them together from a
 * build text and an install time that the caller obtains first through BuildText and InstallTime.
 * Platform and mobile flag are fixed when compiling, while the language is read from the
 * environment at each report. Only InstallTime writes anything, and only when no time is stored.
 */
#include "src/online/DeviceInfo.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/platform/Clock.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Resources.h"

#ifndef CARAMORA_VERSION
// Lets the file compile when the build defines no version; this text then appears in the report.
#define CARAMORA_VERSION "0.0.0"
#endif

namespace Caramora {
namespace {

// Accepts a value written as text or as a number: "42" and 42 both give 42 without quotes. A
// missing or null key gives an empty text, so BuildText still returns its usual form.
std::string ManifestText(const nlohmann::json& manifest, const char* key) {
    const auto value = manifest.find(key);
    if (value == manifest.end() || value->is_null()) return "";
    return value->is_string() ? value->get<std::string>() : value->dump();
}

#if defined(__EMSCRIPTEN__)
constexpr const char* kPlatform = "WebGLPlayer";
#elif defined(__ANDROID__)
constexpr const char* kPlatform = "Android";
#elif defined(__APPLE__)
constexpr const char* kPlatform = "OSXPlayer";
#else
constexpr const char* kPlatform = "LinuxPlayer";
#endif

#if defined(__ANDROID__)
// Text rather than a JSON boolean, like the other values of the report.
constexpr const char* kIsMobile = "True";
#else
constexpr const char* kIsMobile = "False";
#endif

}  // namespace

std::string DeviceInfo::ApplicationVersion() {
    return CARAMORA_VERSION;
}

std::string DeviceInfo::BuildText(const eng::Resources& resources) {
    const auto text = resources.LoadText(kBuildManifestResource);
    if (!text) return ApplicationVersion();
    // The last argument turns exceptions off: broken JSON gives a discarded value, which is no
    // object and so falls back to the plain version below.
    const auto manifest = nlohmann::json::parse(*text, nullptr, false);
    if (!manifest.is_object()) return ApplicationVersion();
    return fmt::format("{} {} ({})", ApplicationVersion(), ManifestText(manifest, "buildNumber"),
                       ManifestText(manifest, "scmCommitId"));
}

int DeviceInfo::InstallTime(eng::PreferenceStore& preferences, const eng::Clock& clock) {
    // 0 stands for "not stored yet", so a stored time is returned unchanged on later calls.
    int installTime = preferences.GetInt(kInstallTimePreference, 0);
    if (installTime != 0) return installTime;
    installTime = static_cast<int>(std::trunc(clock.UtcNow().ToUnixSeconds()));
    preferences.SetInt(kInstallTimePreference, installTime);
    preferences.Save();
    return installTime;
}

nlohmann::ordered_json DeviceInfo::Report(const std::string& buildText, int installTime) {
    // The ordered JSON type keeps the keys as inserted; the plain one would sort them by name.
    nlohmann::ordered_json report;
    report["BuildVersion"] = buildText;
    // A desktop build is neither installed from a store nor by a known installer.
    report["InstallMode"] = "Unknown";
    report["InstallerName"] = "Unknown";
    report["SystemLanguage"] = SystemLanguage();
    report["Platform"] = kPlatform;
    report["IsMobilePlatform"] = kIsMobile;
    report["InstallTimeEpoch"] = std::to_string(installTime);
    return report;
}

std::string DeviceInfo::SystemLanguage() {
    static const std::map<std::string, std::string> kNames = {
        {"de", "German"},   {"en", "English"}, {"es", "Spanish"}, {"fr", "French"}, {"it", "Italian"},
        {"ja", "Japanese"}, {"ko", "Korean"},  {"nl", "Dutch"},   {"pl", "Polish"}, {"pt", "Portuguese"},
        {"ru", "Russian"},  {"tr", "Turkish"}, {"zh", "Chinese"}};
    const char* locale = std::getenv("LC_ALL");
    // An empty LC_ALL counts as unset, and LANG decides instead.
    if (!locale || !*locale) locale = std::getenv("LANG");
    if (!locale) return "Unknown";
    // Only the first two letters count: "de_DE.UTF-8" gives "de" and so German, while "C" or an
    // empty LANG is not in the table and gives "Unknown".
    const auto name = kNames.find(std::string(locale).substr(0, 2));
    return name == kNames.end() ? "Unknown" : name->second;
}

}  // namespace Caramora
