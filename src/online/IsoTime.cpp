/*
 * Parses a fixed-layout UTC time in stages: separators, digit groups, fraction, then ranges. Each
 * stage relies on the one before it, and a failure in any of them makes the whole result absent.
 */
#include "src/online/IsoTime.h"

#include <cctype>

namespace Caramora {
namespace {

// Reads `count` digits at `at`; false when any is not a digit.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    // On failure `value` may hold a partial number, so callers must use it only after true.
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Has to run first: it guarantees the 19 characters that the fixed positions and substr(19) in
// Parse count on.
bool Separators(std::string_view text) {
    return text.size() >= 19 && text[4] == '-' && text[7] == '-' && (text[10] == 'T' || text[10] == ' ') &&
           text[13] == ':' && text[16] == ':';
}

// The fraction of a second after the seconds, and an optional "Z": ".123Z", "Z" or nothing.
bool Fraction(std::string_view rest, double& seconds) {
    seconds = 0;
    std::size_t i = 0;
    if (i < rest.size() && rest[i] == '.') {
        double scale = 0.1;
        // The scale shrinks tenfold per digit: ".25" adds 0.2 and then 0.05.
        for (++i; i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])); ++i, scale /= 10)
            seconds += (rest[i] - '0') * scale;
    }
    if (i < rest.size() && rest[i] == 'Z') ++i;
    // Everything must be used up, so an offset such as "+02:00" is refused instead of being read
    // as UTC.
    return i == rest.size();
}

}  // namespace

std::optional<eng::DateTime> IsoTime::Parse(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Separators(text) || !Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) ||
        !Digits(text, 8, 2, day) || !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) ||
        !Digits(text, 17, 2, second))
        return std::nullopt;
    double fraction = 0;
    if (!Fraction(text.substr(19), fraction)) return std::nullopt;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // The civil time is built from whole seconds, so the fraction is added afterwards.
    return eng::DateTime::FromCivil(year, month, day, hour, minute, second).AddSeconds(fraction);
}

}  // namespace Caramora
