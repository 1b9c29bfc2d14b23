#pragma once
// The code that takes an account to another device: 160 random bits written as 32 characters of
// Crockford's base-32 in groups of four. The backend knows it as the account's custom id. What a
// player types is read loosely (case, spaces, dashes, and the letters base-32 leaves out for the
// digits they look like).

#include <optional>
#include <string>
#include <string_view>

namespace Caramora {

class RecoveryCode {
public:
    static constexpr std::size_t kCharacters = 32;

    static std::string Generate();
    // The code in its one written form ("ABCD-EFGH-..."), or absent when the text is not a code.
    static std::optional<std::string> Normalise(std::string_view typed);
};

}  // namespace Caramora
