#include "src/core/Utils.h"

// Utils' pure text helpers, apart from the ones that need the running engine, so that the data
// readers can be built and fuzzed without it.

#include <algorithm>
#include <cctype>

namespace Orlu {

std::uint32_t Utils::TextHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char ch : text) hash = (hash ^ static_cast<std::uint8_t>(ch)) * 16777619u;
    return hash;
}

std::string_view Utils::Trim(std::string_view text) {
    const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Utils::Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace Orlu
