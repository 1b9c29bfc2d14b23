#pragma once
// Number texts as the design sheets write them, read the way the invariant culture does: a point for
// decimals, commas for thousands, blanks around, signs in front or behind, and more for the lenient
// "any" style the sheet converter accepts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Caramora {

class InvariantNumber {
public:
    // Blanks, a leading sign, digits only; absent outside the 32-bit range.
    static std::optional<std::int32_t> ParseInteger(std::string_view text);
    // Blanks, a leading sign, thousands separators, decimals and an exponent; also Infinity and NaN.
    static std::optional<double> ParseFloat(std::string_view text);
    // Everything ParseFloat takes plus a trailing sign, parentheses for negatives and the currency sign.
    static std::optional<double> ParseAny(std::string_view text);
    // The text as a JSON number: kept as written when already one, otherwise its value rewritten;
    // absent when the text is no number, or one JSON cannot hold (Infinity, NaN).
    static std::optional<std::string> ToJsonNumber(std::string_view text);

private:
    struct Style {
        bool trailingSign;
        bool parentheses;
        bool currency;
    };
    static std::optional<double> Parse(std::string_view text, Style style);
};

}  // namespace Caramora
