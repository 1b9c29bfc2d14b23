#pragma once
// Random display names for new players ("Jolly" + "Guru" + "007"), drawn from the global random
// generator so a caller that seeds it gets the same name every time.

#include <array>
#include <cstddef>
#include <string>

namespace Caramora {

class NameGenerator {
public:
    // The backend refuses display names longer than this (PlayFab allows 3 to 25 characters).
    static constexpr std::size_t kMaxNameLength = 25;

    static const std::array<const char*, 52> kAdjectives;
    static const std::array<const char*, 19> kNouns;

    static std::string GetRandomName();
};

}  // namespace Caramora
