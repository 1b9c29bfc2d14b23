/*
 * Turns number texts into 32-bit integers, doubles or JSON number texts. ParseInteger has its own
 * strict digit loop, while ParseFloat and ParseAny share Parse and differ only in the style flags
 * they pass. Parse strips blanks, parentheses, currency sign and sign from the outside in, tries
 * the special words, then has the remaining digits copied without commas for ReadDouble to
 * convert. The sign travels as a flag and is applied last. ToJsonNumber builds on ParseAny.
 * Malformed text gives an absent result.
 */
#include "src/data/InvariantNumber.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "src/core/Utils.h"

namespace Caramora {
namespace {

// Reads all of `clean` (digits, a point, an exponent) as a double; absent when something is left over.
// libc++ 13 (the browser build's) has no floating-point from_chars; the C library's strtod reads the
// same numbers there, its locale being always "C".
std::optional<double> ReadDouble(const std::string& clean, bool& outOfRange) {
    double value = 0;
#ifdef __cpp_lib_to_chars
    const auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // from_chars leaves `value` untouched when the number does not fit, so it is still 0 here; the
    // flag tells Parse to choose the result instead.
    outOfRange = ec == std::errc::result_out_of_range;
    if (end != clean.data() + clean.size()) return std::nullopt;
#else
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise be taken for this call's.
    errno = 0;
    value = std::strtod(clean.c_str(), &end);
    outOfRange = errno == ERANGE;
    if (end != clean.data() + clean.size()) return std::nullopt;
#endif
    return value;
}

constexpr std::string_view kCurrencySign = "\xC2\xA4";  // the invariant culture's generic currency sign

bool IsNetBlank(char c) {
    // The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage
    // return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimNetBlanks(std::string_view text) {
    while (!text.empty() && IsNetBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsNetBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool ConsumePrefix(std::string_view& text, std::string_view prefix) {
    // substr clamps its length, so a text shorter than the prefix just compares unequal. The
    // caller's view moves only on a match.
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

bool ConsumeSuffix(std::string_view& text, std::string_view suffix) {
    // The size test must come first: the unsigned subtraction would wrap for a text shorter than
    // the suffix.
    if (text.size() < suffix.size() || text.substr(text.size() - suffix.size()) != suffix) return false;
    text.remove_suffix(suffix.size());
    return true;
}

// Expects a body already stripped of its sign, which arrives in `negative`. The words match in any
// case; the UTF-8 infinity sign is compared byte for byte. NaN ignores the sign.
std::optional<double> SpecialValue(std::string_view body, bool negative) {
    const std::string lower = Orlu::Utils::Lower(body);
    if (lower == "infinity" || body == "\xE2\x88\x9E")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (lower == "nan") return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

// Digits with thousands separators in the whole part, an optional fraction and exponent, copied
// into `out` without the separators.
bool ReadMantissaAndExponent(std::string_view body, std::string& out) {
    std::size_t i = 0;
    bool digits = false;
    for (; i < body.size() && (std::isdigit(static_cast<unsigned char>(body[i])) || body[i] == ','); ++i) {
        if (body[i] == ',') {
            // A comma needs a digit before it, so ",5" fails. Group sizes are not checked: "1,234"
            // gives 1234 and "1,2,3" gives 123.
            if (!digits) return false;
            continue;
        }
        digits = true;
        out += body[i];
    }
    if (i < body.size() && body[i] == '.') {
        out += body[i++];
        for (; i < body.size() && std::isdigit(static_cast<unsigned char>(body[i])); ++i) {
            digits = true;
            out += body[i];
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, a lone "." or an empty
    // body does not.
    if (!digits) return false;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        out += body[i++];
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) out += body[i++];
        const std::size_t start = i;
        for (; i < body.size() && std::isdigit(static_cast<unsigned char>(body[i])); ++i) out += body[i];
        // An exponent mark must be followed by digits, so "1e" and "1e+" are rejected.
        if (i == start) return false;
    }
    return i == body.size();
}

// Follows JSON's grammar, which is narrower than what Parse takes: no leading plus, no commas, and
// digits required on both sides of a point.
bool IsJsonNumber(std::string_view text) {
    std::size_t i = 0;
    const auto digitsFrom = [&](std::size_t from) {
        std::size_t j = from;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        return j;
    };
    if (i < text.size() && text[i] == '-') ++i;
    if (i >= text.size()) return false;
    if (text[i] == '0') {
        // JSON allows nothing but a point or an exponent after a leading zero. For "01" the scan
        // stops at the 1, and the final length test rejects the text.
        ++i;
    } else {
        const std::size_t end = digitsFrom(i);
        if (end == i) return false;
        i = end;
    }
    if (i < text.size() && text[i] == '.') {
        const std::size_t end = digitsFrom(i + 1);
        if (end == i + 1) return false;
        i = end;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t end = digitsFrom(i);
        if (end == i) return false;
        i = end;
    }
    return i == text.size();
}

}  // namespace

std::optional<std::int32_t> InvariantNumber::ParseInteger(std::string_view text) {
    text = TrimNetBlanks(text);
    bool negative = false;
    if (ConsumePrefix(text, "-"))
        negative = true;
    else
        ConsumePrefix(text, "+");
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
        // Testing inside the loop keeps a long run of digits from overflowing the 64-bit value.
        // The limit is one above the maximum, 2147483648, because that magnitude is valid with a
        // minus sign.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    // With the sign applied, "-2147483648" passes and "2147483648" is turned down.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<double> InvariantNumber::ParseFloat(std::string_view text) {
    return Parse(text, Style{false, false, false});
}

std::optional<double> InvariantNumber::ParseAny(std::string_view text) {
    return Parse(text, Style{true, true, true});
}

std::optional<double> InvariantNumber::Parse(std::string_view text, Style style) {
    std::string_view body = TrimNetBlanks(text);
    bool negative = false;
    bool signSeen = false;
    if (style.parentheses && body.size() >= 2 && body.front() == '(' && body.back() == ')') {
        body = TrimNetBlanks(body.substr(1, body.size() - 2));
        // Parentheses count as the sign, so "(5)" is -5. In "(-5)" the inner minus is no longer
        // consumed, and the mantissa reader rejects it.
        negative = signSeen = true;
    }
    // Currency sign and sign may come in either order, on either side.
    for (int pass = 0; pass < 2; ++pass) {
        if (style.currency && ConsumePrefix(body, kCurrencySign)) body = TrimNetBlanks(body);
        // A leading sign is accepted in both styles. Two passes are needed for a sign written
        // before the currency sign: the first takes the sign, the second the currency sign.
        // `signSeen` prevents a second sign from being taken.
        if (!signSeen && (body.starts_with('-') || body.starts_with('+'))) {
            negative = body.front() == '-';
            signSeen = true;
            body = TrimNetBlanks(body.substr(1));
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        if (style.currency && ConsumeSuffix(body, kCurrencySign)) body = TrimNetBlanks(body);
        if (style.trailingSign && !signSeen && (body.ends_with('-') || body.ends_with('+'))) {
            negative = body.back() == '-';
            signSeen = true;
            body = TrimNetBlanks(body.substr(0, body.size() - 1));
        }
    }
    // The words hold no digits, so they must be recognised before the mantissa reader, which would
    // reject them.
    if (auto special = SpecialValue(body, negative)) return special;
    std::string clean;
    if (!ReadMantissaAndExponent(body, clean)) return std::nullopt;
    bool outOfRange = false;
    std::optional<double> read = ReadDouble(clean, outOfRange);
    if (!read) return std::nullopt;
    double value = *read;
    // Out of range reads as infinity (or zero), as the invariant culture does.
    if (outOfRange) value = clean.find("e-") != std::string::npos ? 0.0 : HUGE_VAL;
    return negative ? -value : value;
}

std::optional<std::string> InvariantNumber::ToJsonNumber(std::string_view text) {
    const std::optional<double> value = ParseAny(text);
    // A text can fit JSON's grammar and still be refused here: "1e999" reads as infinity.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    const std::string_view trimmed = TrimNetBlanks(text);
    // Keeping the spelling preserves details such as the last zero of "1.50". "1,234.50" is not
    // JSON, so its value is written anew as "1234.5".
    if (IsJsonNumber(trimmed)) return std::string(trimmed);
    return fmt::format("{}", *value);
}

}  // namespace Caramora
