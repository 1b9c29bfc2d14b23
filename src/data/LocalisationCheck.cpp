/*
 * Logs a warning for an absent or empty text key and an error for a key the service cannot
 * translate. It returns nothing, so a loader carries on regardless.
 */
#include "src/data/LocalisationCheck.h"

#include <fmt/format.h>

#include "engine/platform/Localisation.h"
#include "engine/platform/Log.h"

namespace Caramora {

void LocalisationCheck::Check(std::string_view funcName, const std::optional<std::string>& locId,
                              std::string_view assetUid) const {
    if (!locId || locId->empty()) {
        eng::Log::Warning(
            fmt::format("Func: {} | Localisation String Input is Null/Empty: {} | Asset Referenced By: {}",
                        funcName, locId.value_or(""), assetUid));
        return;
    }
    // Without a service, every non-empty key is reported as not found. Only the presence of a
    // result matters, so a key with an empty stored text passes.
    if (m_service && m_service->Translate(*locId, false)) return;
    eng::Log::Error(fmt::format("Func: {} | Localisation String Not Found: {} | Asset Referenced By: {}",
                                funcName, *locId, assetUid));
}

}  // namespace Caramora
