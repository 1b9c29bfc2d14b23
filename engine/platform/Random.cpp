#include "engine/platform/Random.h"

namespace eng {

RandomSequence& Random::Economy() {
    static RandomSequence sequence;
    return sequence;
}

RandomSequence& Random::Scenery() {
    static RandomSequence sequence;
    return sequence;
}

void Random::SeedBoth(std::int32_t seed) {
    Economy().InitState(seed);
    // A fixed odd constant (the golden ratio's bits) keeps the scenery's start apart from the economy's.
    Scenery().InitState(static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) ^ 0x9E3779B9u));
}

}  // namespace eng
