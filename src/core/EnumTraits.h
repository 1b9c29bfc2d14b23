#pragma once
// Names of an enumeration's values, for parsing table texts. Specialise EnumTraits<T> next to each
// enumeration with its values in ascending numeric order:
//   template <> struct EnumTraits<Rarity> {
//       static constexpr std::array<std::pair<Rarity, std::string_view>, 4> kValues{...};
//   };

#include <string>
#include <string_view>

namespace Orlu {

template <class T>
struct EnumTraits;

template <class T>
std::string EnumName(T value) {
    for (const auto& [v, name] : EnumTraits<T>::kValues)
        if (v == value) return std::string(name);
    return std::to_string(static_cast<long long>(value));
}

}  // namespace Orlu
