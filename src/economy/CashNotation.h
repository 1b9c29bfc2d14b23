#pragma once
// Money as the player reads it: the amount scaled into a band of the "Currency" table and shown with
// that band's tag, cut to a number of characters ("1.235 M"). The wallet's short, long and compact
// forms are this with different lengths and formats. The player may choose powers of ten instead of
// the band tags ("1.234e6", or "1.234e6" and "123.4e9" with exponents in steps of three). The number
// and its tag are joined by a no-break space, so a line never breaks between them, and a number cut
// right after its decimal separator loses the separator ("12 M", not "12. M").

#include <string>
#include <string_view>
#include <vector>

#include "src/economy/NumberFormat.h"

namespace Caramora {

enum class Notation { Standard, Scientific, Engineering };

class CashNotation {
public:
    // U+00A0, between a number and its tag.
    static constexpr const char* kNoBreakSpace = "\u00A0";

    // The device preference the player's choice is kept under (the notation's name).
    static constexpr const char* kPreferenceKey = "Notation";

    // The notation every money text is written in, for the whole game (Standard by default).
    static void SetNotation(Notation notation) { s_notation = notation; }
    static Notation CurrentNotation() { return s_notation; }
    // "Standard", "Scientific", "Engineering"; an unknown name reads as Standard.
    static const char* NameOf(Notation notation);
    static Notation FromName(std::string_view name);
    static Notation Next(Notation notation);

    // The band whose threshold the value reaches and the next does not; -1 below every threshold.
    static int BandOf(double value, const std::vector<double>& thresholds);
    static std::string ConvertCashToString(double value, int truncationLength,
                                           const std::vector<double>& thresholds,
                                           const std::vector<std::string>& tags, std::string_view format,
                                           const NumberCulture& culture = {});
    static std::string TruncateAndTag(double value, int index, int truncateLength,
                                      const std::vector<double>& thresholds,
                                      const std::vector<std::string>& tags, std::string_view format,
                                      const NumberCulture& culture = {});

private:
    // A power of ten for values at or above the first band: the number and its exponent text.
    static std::string WithExponent(double value, int truncateLength, std::string_view format,
                                    const NumberCulture& culture);
    static inline Notation s_notation = Notation::Standard;
};

}  // namespace Caramora
