#pragma once
// The numeric formats the game writes, as the .NET runtime of the original tables writes them:
// "N<d>" (grouped, d decimals), "F<d>" (d decimals), "G" (up to 15 significant digits) and "D<d>"
// (whole numbers, at least d digits). Doubles are first rounded to 15 significant digits, then to
// the format's decimals, half away from zero. Invariant culture unless told otherwise.

#include <cstdint>
#include <string>
#include <string_view>

namespace Caramora {

struct NumberCulture {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    static NumberCulture Invariant() { return {}; }
};

class NumberFormat {
public:
    // An unknown format falls back to "G" and logs an error.
    static std::string Format(double value, std::string_view format, const NumberCulture& culture = {});
    static std::string Format(std::int64_t value, std::string_view format, const NumberCulture& culture = {});
};

}  // namespace Caramora
