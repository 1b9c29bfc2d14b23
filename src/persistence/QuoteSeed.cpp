/*
 * Builds repeatable seeds: the same uid, numbers and player seed give the same result.
 */
#include "src/persistence/QuoteSeed.h"

#include <string>

#include "src/core/Utils.h"

namespace Caramora {

std::int32_t QuoteSeed::Plus(std::uint32_t hash, std::int32_t playerSeed) {
    // Added as unsigned because signed overflow is undefined: 4294967295 plus 2 wraps to 1.
    return static_cast<std::int32_t>(hash + static_cast<std::uint32_t>(playerSeed));
}

std::int32_t QuoteSeed::ForQuotes(std::string_view uid, int upgradeIndex, int refreshCount,
                                  std::int32_t playerSeed) {
    // Uid "A", index 12 and refresh 0 hash as "A120".
    const std::string text = std::string(uid) + std::to_string(upgradeIndex) + std::to_string(refreshCount);
    return Plus(Orlu::Utils::TextHash(text), playerSeed);
}

std::int32_t QuoteSeed::ForLevel(std::string_view uid, int upgradeIndex, std::int32_t playerSeed) {
    return Plus(Orlu::Utils::TextHash(std::string(uid) + std::to_string(upgradeIndex)), playerSeed);
}

}  // namespace Caramora
