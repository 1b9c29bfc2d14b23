#pragma once
// How rare a quote, job or charged object is. Count is the number of real rarities, not a rarity.

#include <array>
#include <string_view>
#include <utility>

#include "src/core/EnumTraits.h"

namespace Caramora {

enum class Rarity { COMMON = 0, RARE = 1, EPIC = 2, LEGENDARY = 3, Count = 4 };

}  // namespace Caramora

template <>
struct Orlu::EnumTraits<Caramora::Rarity> {
    using R = Caramora::Rarity;
    static constexpr std::array<std::pair<R, std::string_view>, 5> kValues{{{R::COMMON, "COMMON"},
                                                                            {R::RARE, "RARE"},
                                                                            {R::EPIC, "EPIC"},
                                                                            {R::LEGENDARY, "LEGENDARY"},
                                                                            {R::Count, "Count"}}};
};
