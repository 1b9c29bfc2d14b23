/*
 * Writes an amount as text in one of three forms. ConvertCashToString finds the value's band
 * first: below the first threshold the plain number is written, otherwise WithExponent or
 * TruncateAndTag takes over, depending on the notation shared by the whole game. Each path formats
 * the number first and passes it through Cut afterwards, so the length limit applies to the digits
 * and not to the tag or exponent.
 */
#include "src/economy/CashNotation.h"

#include <algorithm>
#include <cmath>

namespace Caramora {
namespace {

// Indexed by the number of the Notation value, so the order must match the enum; FromName and Next
// also count on there being three.
constexpr const char* kNames[] = {"Standard", "Scientific", "Engineering"};

// The characters are cut, not rounded again; a separator left at the end goes too.
std::string Cut(const std::string& text, int length, const NumberCulture& culture) {
    // The clamp turns a negative length into empty text and lets a length beyond the end keep the
    // whole. "123.457" cut to 4 is "123.", which then loses its separator and reads "123".
    std::string cut = text.substr(0, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(text.size()))));
    const std::string& dot = culture.decimalSeparator;
    if (!dot.empty() && cut.size() > dot.size() && cut.compare(cut.size() - dot.size(), dot.size(), dot) == 0)
        cut.erase(cut.size() - dot.size());
    return cut;
}

}  // namespace

const char* CashNotation::NameOf(Notation notation) {
    return kNames[static_cast<int>(notation)];
}

Notation CashNotation::FromName(std::string_view name) {
    for (int i = 0; i < 3; ++i)
        if (name == kNames[i]) return static_cast<Notation>(i);
    return Notation::Standard;
}

Notation CashNotation::Next(Notation notation) {
    return static_cast<Notation>((static_cast<int>(notation) + 1) % 3);
}

// Needs a finite value above zero, since it starts from the logarithm.
std::string CashNotation::WithExponent(double value, int truncateLength, std::string_view format,
                                       const NumberCulture& culture) {
    int exponent = static_cast<int>(std::floor(std::log10(value)));
    // Steps down to a multiple of three. The added 3 is for negative exponents, whose remainder is
    // negative in C++: 4 becomes 3, and -1 becomes -3, not 0.
    if (s_notation == Notation::Engineering) exponent -= ((exponent % 3) + 3) % 3;
    double mantissa = value / std::pow(10.0, exponent);
    // log10 can land one short of an exact power of ten.
    const double ceiling = s_notation == Notation::Engineering ? 1000 : 10;
    // If 1000 came out with exponent 2, its mantissa would be 10; this raises the exponent to 3
    // and the mantissa becomes 1.
    if (mantissa >= ceiling) {
        exponent += s_notation == Notation::Engineering ? 3 : 1;
        mantissa = value / std::pow(10.0, exponent);
    }
    return Cut(NumberFormat::Format(mantissa, format, culture), truncateLength, culture) + "e" +
           std::to_string(exponent);
}

// Expects thresholds in ascending order. With 1000 and 1000000, 999 gives -1, 1000 gives 0 and
// 2500000 gives 1, the last band having no upper end. An empty list gives -1, and so does NaN,
// which fails every comparison.
int CashNotation::BandOf(double value, const std::vector<double>& thresholds) {
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        const bool last = i + 1 == thresholds.size();
        if (value >= thresholds[i] && (last || value < thresholds[i + 1])) return static_cast<int>(i);
    }
    return -1;
}

std::string CashNotation::ConvertCashToString(double value, int truncationLength,
                                              const std::vector<double>& thresholds,
                                              const std::vector<std::string>& tags, std::string_view format,
                                              const NumberCulture& culture) {
    const int band = BandOf(value, thresholds);
    if (band < 0) return Cut(NumberFormat::Format(value, format, culture), truncationLength, culture);
    // Infinity has no usable exponent, so it keeps the band form in any notation.
    if (s_notation != Notation::Standard && std::isfinite(value))
        return WithExponent(value, truncationLength, format, culture);
    return TruncateAndTag(value, band, truncationLength, thresholds, tags, format, culture);
}

std::string CashNotation::TruncateAndTag(double value, int index, int truncateLength,
                                         const std::vector<double>& thresholds,
                                         const std::vector<std::string>& tags, std::string_view format,
                                         const NumberCulture& culture) {
    const auto i = static_cast<std::size_t>(index);
    const std::string number =
        Cut(NumberFormat::Format(value / thresholds.at(i), format, culture), truncateLength, culture);
    // The threshold lookup above throws for an index outside the list, while a missing tag is
    // tolerated: the number then ends in the no-break space alone.
    return number + kNoBreakSpace + (i < tags.size() ? tags[i] : std::string());
}

}  // namespace Caramora
