#pragma once
// The seeds of the reproducible quote draws: the text hash (Orlu::Utils::TextHash) of the upgrade's
// uid and numbers, plus the player's seed, with 32-bit wrap-around.

#include <cstdint>
#include <string_view>

namespace Caramora {

class QuoteSeed {
public:
    // hash(uid followed by the decimal index and refresh count) + player seed.
    static std::int32_t ForQuotes(std::string_view uid, int upgradeIndex, int refreshCount,
                                  std::int32_t playerSeed);
    // hash(uid followed by the decimal index) + player seed: the rate-of-production replay's seed.
    static std::int32_t ForLevel(std::string_view uid, int upgradeIndex, std::int32_t playerSeed);

private:
    static std::int32_t Plus(std::uint32_t hash, std::int32_t playerSeed);
};

}  // namespace Caramora
