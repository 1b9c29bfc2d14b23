#pragma once
// What --state-out tells of the sound ("audio"): where the listener is, how many world sounds play
// and are heard there, and the loudest of them (the first few, loudest first) with the gain of each
// (the share of full volume that reaches the listener), its side and its distance. It holds with or
// without a sound device.

#include <cstddef>

#include <nlohmann/json.hpp>

namespace Caramora {

class WorldSoundReport {
public:
    static constexpr const char* kStateReportName = "audio";
    // How many of the loudest sounds are listed.
    static constexpr std::size_t kListed = 5;

    static void Write(nlohmann::json& state);
};

}  // namespace Caramora
