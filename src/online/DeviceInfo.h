#pragma once
// What the backend is told about the device and the build (the device-info report in the player's
// user data), and the install time kept in the device preferences.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {
class Clock;
class PreferenceStore;
class Resources;
}  // namespace eng

namespace Caramora {

class DeviceInfo {
public:
    static constexpr const char* kInstallTimePreference = "INSTALL_TIME";
    // The text resource the build writes with its number and commit ("buildNumber", "scmCommitId").
    static constexpr const char* kBuildManifestResource = "BuildManifest";

    static std::string ApplicationVersion();
    // The version, or "{version} {buildNumber} ({scmCommitId})" when the build manifest is there.
    static std::string BuildText(const eng::Resources& resources);
    // Whole seconds since 1970 UTC of the first report; stored (and the preferences saved) once.
    static int InstallTime(eng::PreferenceStore& preferences, const eng::Clock& clock);
    // The report's texts in their fixed order.
    static nlohmann::ordered_json Report(const std::string& buildText, int installTime);

private:
    static std::string SystemLanguage();
};

}  // namespace Caramora
