/*
 * Gives an install its lasting login identifier. Request defers the work to a delayed call of the
 * owner, and only there is the stored value read or, on first use, made and saved before it is
 * handed on.
 */
#include "src/online/DeviceIdService.h"

#include <fmt/format.h>

#include <random>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PreferenceStore.h"

namespace Caramora {

void DeviceIdService::Request(eng::Component& owner, std::function<void(const std::string&)> answer) {
    owner.Invoke(
        "DeviceIdService.Answer",
        [answer = std::move(answer)] { answer(ReadOrCreate(eng::Runtime::Get().Preferences())); }, 0);
}

std::string DeviceIdService::ReadOrCreate(eng::PreferenceStore& preferences) {
    std::string identifier = preferences.GetString(kPreferenceKey);
    if (!identifier.empty()) return identifier;
    identifier = NewIdentifier();
    // Stored and saved before it is returned, so no login uses an identifier that the next start
    // would not find again.
    preferences.SetString(kPreferenceKey, identifier);
    preferences.Save();
    return identifier;
}

std::string DeviceIdService::NewIdentifier() {
    // Not the game's seeded generator: the identifier must differ between installs and must not
    // disturb the reproducible draws.
    std::random_device entropy;
    std::string identifier;
    // Each round adds one byte as two digits, 7 as "07", so the result is 32 characters long.
    for (int i = 0; i < kIdentifierBytes; ++i) identifier += fmt::format("{:02x}", entropy() & 0xFFu);
    return identifier;
}

}  // namespace Caramora
