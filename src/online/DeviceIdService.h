#pragma once
// The device's identifier for the backend login: a random value made once per install and kept in
// the device preferences, so the same install always logs in to the same account. Asked for, it
// answers once, on a later call of the asking component (never while the caller is still asking).

#include <functional>
#include <string>

namespace eng {
class Component;
class PreferenceStore;
}  // namespace eng

namespace Caramora {

class DeviceIdService {
public:
    static constexpr const char* kPreferenceKey = "DEVICE_ID";
    // 128 random bits in hex: unguessable, since the identifier is all a login needs.
    static constexpr int kIdentifierBytes = 16;

    // The answer goes to `answer` through a delayed call of `owner`, so a destroyed owner gets none.
    static void Request(eng::Component& owner, std::function<void(const std::string&)> answer);
    // The stored identifier, made and stored (and the preferences saved) when there is none yet.
    static std::string ReadOrCreate(eng::PreferenceStore& preferences);

private:
    static std::string NewIdentifier();
};

}  // namespace Caramora
