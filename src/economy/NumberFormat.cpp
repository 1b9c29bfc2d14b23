/*
 * Turns numbers into text by working on decimal digit strings instead of doing arithmetic on the
 * double. Both Format overloads parse the specification first, then hand over to each other where
 * needed: "D" on a double goes to the integer overload, and other formats on an integer go to the
 * double one. Fixed formats pass through SignificantDigits, RoundToDecimals and, when grouped,
 * Group. GeneralText takes the digits directly and places the decimal point itself.
 */
#include "src/economy/NumberFormat.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "engine/platform/Log.h"

namespace Caramora {
namespace {

// Decimal digits of |value| rounded to 15 significant digits, and the power of ten of the first.
struct Digits {
    std::string digits;  // no leading zeros, trailing zeros trimmed; empty for zero
    int exponent = 0;    // value = 0.d1d2d3... x 10^(exponent)
};

// The sign is dropped here and put back by the callers. For 1234.5 the scientific text is
// 1.23450000000000e+03, which gives the digits "12345" and exponent 4, meaning 0.12345 x 10^4.
Digits SignificantDigits(double value) {
    Digits d;
    if (value == 0) return d;
    const std::string sci = fmt::format("{:.14e}", std::fabs(value));  // d.dddddddddddddde±XX
    const auto e = sci.find('e');
    // Joins the digit before the point to those after it, skipping the point at index 1.
    d.digits = sci.substr(0, 1) + sci.substr(2, e - 2);
    // One is added because the digits are read as 0.d1d2..., one place further left than in
    // scientific notation.
    d.exponent = std::atoi(sci.c_str() + e + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Integer and fraction digit strings of the value rounded half away from zero to `decimals`.
struct Fixed {
    std::string integer;
    std::string fraction;
    bool zero;
};

// Rounding 9.996 to 2 decimals: the digits are "9996" and the exponent is 1, so 3 digits are kept.
// "999" rounds up to "1000", which splits into "10" and "00".
Fixed RoundToDecimals(const Digits& d, int decimals) {
    // Digit i (from 1) stands for 10^(exponent - i); those down to 10^-decimals are kept.
    const int keep = d.exponent + decimals;
    const int n = static_cast<int>(d.digits.size());
    std::string kept;
    if (keep > 0)
        kept = d.digits.substr(0, static_cast<std::size_t>(std::min(keep, n))) +
               std::string(static_cast<std::size_t>(std::max(keep - n, 0)), '0');
    // The first dropped digit alone decides. With keep at 0 that is the leading digit, so 0.5 at
    // no decimals becomes 1. A negative keep means the value is below a tenth of the last unit and
    // gives zero.
    const bool roundUp = keep >= 0 && keep < n && d.digits[static_cast<std::size_t>(keep)] >= '5';
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
        // Every kept digit was a 9, or none was kept, so the carry needs a new leading 1.
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<std::size_t>(i)];
    }
    // kept is a whole number of 10^-decimals units; pad so there is at least one integer digit.
    if (kept.size() < static_cast<std::size_t>(decimals) + 1)
        kept.insert(0, static_cast<std::size_t>(decimals) + 1 - kept.size(), '0');
    const std::size_t split = kept.size() - static_cast<std::size_t>(decimals);
    // The zero flag looks at the rounded digits, not at the original value, so the caller can tell
    // when rounding left nothing.
    Fixed f{kept.substr(0, split), kept.substr(split), kept.find_first_not_of('0') == std::string::npos};
    const auto firstNonZero = f.integer.find_first_not_of('0');
    f.integer = firstNonZero == std::string::npos ? "0" : f.integer.substr(firstNonZero);
    return f;
}

// A separator goes in wherever the digits still to come are a multiple of three, but not before
// the first: "1234567" becomes "1,234,567".
std::string Group(const std::string& integer, const std::string& separator) {
    std::string out;
    const std::size_t n = integer.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += integer[i];
    }
    return out;
}

std::string FixedText(double value, int decimals, bool grouped, const NumberCulture& culture) {
    const Fixed f = RoundToDecimals(SignificantDigits(value), decimals);
    // A negative value that rounds to zero loses its sign, so -0.001 at 2 decimals prints "0.00".
    std::string out = (value < 0 && !f.zero) ? "-" : "";
    out += grouped ? Group(f.integer, culture.groupSeparator) : f.integer;
    if (decimals > 0) out += culture.decimalSeparator + f.fraction;
    return out;
}

std::string GeneralText(double value, const NumberCulture& culture) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const Digits d = SignificantDigits(value);
    if (d.digits.empty()) return "0";
    const std::string sign = value < 0 ? "-" : "";
    const int exp10 = d.exponent - 1;  // scientific exponent of the first digit
    // Scientific form starts at 10^15 and below 10^-4: 1e15 prints "1E+15" and 0.000012 prints
    // "1.2E-05", while 0.00012 stays in plain form.
    if (exp10 >= 15 || exp10 < -4) {
        std::string mantissa = d.digits.substr(0, 1);
        if (d.digits.size() > 1) mantissa += culture.decimalSeparator + d.digits.substr(1);
        return fmt::format("{}{}E{}{:02}", sign, mantissa, exp10 < 0 ? "-" : "+", std::abs(exp10));
    }
    std::string integer, fraction;
    // The point falls before, after or inside the digits. Digits "12" with exponent -3 give
    // 0.00012, with exponent 4 they give 1200, and with exponent 1 they give 1.2.
    if (d.exponent <= 0) {
        integer = "0";
        fraction = std::string(static_cast<std::size_t>(-d.exponent), '0') + d.digits;
    } else if (static_cast<int>(d.digits.size()) <= d.exponent) {
        integer = d.digits + std::string(static_cast<std::size_t>(d.exponent) - d.digits.size(), '0');
    } else {
        integer = d.digits.substr(0, static_cast<std::size_t>(d.exponent));
        fraction = d.digits.substr(static_cast<std::size_t>(d.exponent));
    }
    return sign + integer + (fraction.empty() ? "" : culture.decimalSeparator + fraction);
}

// "N3" → ('N', 3); a missing precision gives `fallback`.
bool ParseSpec(std::string_view format, char& kind, int& precision, int fallback) {
    if (format.empty()) return false;
    kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    precision = fallback;
    if (format.size() == 1) return true;
    // At most two precision digits are accepted, so the precision cannot exceed 99.
    if (format.size() > 3) return false;
    int p = 0;
    for (char c : format.substr(1)) {
        if (c < '0' || c > '9') return false;
        p = p * 10 + (c - '0');
    }
    precision = p;
    return true;
}

}  // namespace

std::string NumberFormat::Format(double value, std::string_view format, const NumberCulture& culture) {
    char kind = 0;
    int precision = 0;
    if (ParseSpec(format, kind, precision, 2) && std::isfinite(value)) {
        if (kind == 'N') return FixedText(value, precision, true, culture);
        if (kind == 'F') return FixedText(value, precision, false, culture);
        if (kind == 'G') return GeneralText(value, culture);
        // The cast drops the fraction, so 7.9 prints as 7.
        if (kind == 'D') return Format(static_cast<std::int64_t>(value), format, culture);
    }
    // The letter is stored before the precision is checked, so "G123" fails to parse yet still
    // ends here as "G" without an error.
    if (!std::isfinite(value) || kind == 'G') return GeneralText(value, culture);
    eng::Log::Error("Unknown number format '" + std::string(format) + "'");
    return GeneralText(value, culture);
}

std::string NumberFormat::Format(std::int64_t value, std::string_view format, const NumberCulture& culture) {
    char kind = 0;
    int precision = 0;
    if (ParseSpec(format, kind, precision, 0) && kind == 'D') {
        // Adding one before negating keeps the lowest 64-bit value in range, since its plain
        // negation would overflow. The last one is added back in unsigned arithmetic.
        const std::string digits =
            std::to_string(value < 0 ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value));
        // Precision counts digits without the sign: -5 with "D3" gives "-005".
        const std::string padded =
            std::string(digits.size() < static_cast<std::size_t>(precision) ? precision - digits.size() : 0,
                        '0') +
            digits;
        return (value < 0 ? "-" : "") + padded;
    }
    // Going through double means whole numbers longer than 15 digits are rounded.
    return Format(static_cast<double>(value), format, culture);
}

}  // namespace Caramora
