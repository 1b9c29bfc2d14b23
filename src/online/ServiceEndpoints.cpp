#include "src/online/ServiceEndpoints.h"

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Log.h"
#include "src/online/PlayFabClient.h"

namespace Caramora {

std::string ServiceEndpoints::Setting(const char* key) {
    const std::optional<std::string> text = eng::Runtime::Get().GetResources().LoadText(kPath);
    const nlohmann::json settings = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!settings.is_object()) return {};
    const auto it = settings.find(key);
    return it != settings.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string ServiceEndpoints::Address(const char* key) {
    const std::string value = Setting(key);
    if (value.empty()) return {};
    if (value.front() != '/') {
        if (eng::Browser::IsWebUrl(value)) return value;
        eng::Log::Warning(std::string("ServiceEndpoints: ") + key + " is neither a path nor a web address");
        return {};
    }
    const BackendSettings& backend = PlayFabClient::Settings();
    return backend.IsOffline() ? std::string() : backend.baseUrl + value;
}

}  // namespace Caramora
