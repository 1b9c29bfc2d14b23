/*
 * Checks the two layers that turn amounts into text. NumberFormat writes a number in a given
 * format; CashNotation picks a band, scales the value, has it formatted, cuts it to a width and
 * appends the tag or exponent. Thresholds and tags are passed in, so no world is needed. The
 * chosen notation is shared static state, so a test that changes it has to set it back.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "src/economy/CashNotation.h"
#include "src/economy/NumberFormat.h"

using Caramora::CashNotation;
using Caramora::NumberFormat;

// N groups the thousands and F does not. G drops trailing zeros and switches to an exponent at
// 1e15 and below 0.0001. D pads with zeros to a width that leaves out the sign, so -5 in D2 is
// "-05". A negative number that rounds to zero loses its sign.
TEST(NumberFormat, FormatsAsTheTablesRuntimeDoes) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    };
    for (const Case c : {
             Case{1234567.891, "N3", "1,234,567.891"},
             Case{1.2345678, "N3", "1.235"},
             Case{0.5, "N0", "1"},
             Case{1.5, "N0", "2"},
             Case{2.5, "N0", "3"},
             Case{-2.5, "N0", "-3"},       // half away from zero
             Case{1.0005, "N3", "1.001"},  // 15 significant digits first, as the tables' runtime did
             Case{999.9995, "N3", "1,000.000"},
             Case{-0.0001, "N3", "0.000"},
             Case{0, "N1", "0.0"},
             Case{1234.5, "N1", "1,234.5"},
             Case{123456.0, "N0", "123,456"},
             Case{-1234.5, "N3", "-1,234.500"},
             Case{0.0005, "N3", "0.001"},
             Case{1e20, "N0", "100,000,000,000,000,000,000"},
             Case{12.345, "F0", "12"},
             Case{12.345, "F1", "12.3"},
             Case{12.345, "F2", "12.35"},
             Case{1234.5, "F2", "1234.50"},
             Case{-0.004, "F2", "0.00"},
             Case{1.234567, "G", "1.234567"},
             Case{12.5, "G", "12.5"},
             Case{100, "G", "100"},
             Case{0, "G", "0"},
             Case{0.1 + 0.2, "G", "0.3"},
             Case{1e15, "G", "1E+15"},
             Case{123456789012345.0, "G", "123456789012345"},
             Case{0.00001, "G", "1E-05"},
             Case{0.0001, "G", "0.0001"},
             Case{-2.5e-7, "G", "-2.5E-07"},
             Case{7, "D2", "07"},
             Case{123, "D2", "123"},
             Case{-5, "D2", "-05"},
         }) {
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.expected) << c.value << " " << c.format;
    }
}

TEST(NumberFormat, CultureAndUnknownFormats) {
    const Caramora::NumberCulture german{",", "."};
    // The culture gives the decimal mark first and the group mark second.
    EXPECT_EQ(NumberFormat::Format(1234567.891, "N3", german), "1.234.567,891");
    EXPECT_EQ(NumberFormat::Format(std::int64_t{-9}, "D3"), "-009");
    // The smallest 64-bit value has no positive counterpart, so simply negating it to get the
    // digits would overflow. Digits beyond the requested width are kept.
    EXPECT_EQ(NumberFormat::Format(std::int64_t{INT64_MIN}, "D2"), "-9223372036854775808");
    eng::CapturingLogSink log;
    // An unknown format still gives a readable number and logs exactly one error.
    EXPECT_EQ(NumberFormat::Format(2.5, "Q7"), "2.5");
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

namespace {

// The thresholds ascend and share their index with the tags: 1e6 at index 1 belongs to "M".
const std::vector<double> kThresholds{1e3, 1e6, 1e9};
const std::vector<std::string> kTags{"K", "M", "B"};

// The width of 5 counts digits, sign and separators, but not the tag.
std::string Short(double v) {
    return CashNotation::ConvertCashToString(v, 5, kThresholds, kTags, "N3");
}
std::string Long(double v) {
    return CashNotation::ConvertCashToString(v, 6, kThresholds, kTags, "N3");
}
// G writes no padding zeros, so a round million is "1" here and "1.000" in the other two forms.
std::string Compact(double v) {
    return CashNotation::ConvertCashToString(v, 3, kThresholds, kTags, "G");
}

}  // namespace

TEST(CashNotation, WorkedExample) {
    struct Case {
        double value;
        const char *shortForm, *longForm, *compact;
    };
    // 12'500'000 is 12.5 millions: "12.500" is cut to "12.50" in five characters and fits whole in
    // six. The compact form cuts "12.5" to "12." and then drops the dangling point.
    for (const Case c :
         {Case{1'000'000, "1.000\u00A0M", "1.000\u00A0M", "1\u00A0M"}, Case{1'234'567, "1.235\u00A0M", "1.235\u00A0M", "1.2\u00A0M"},
          Case{12'500'000, "12.50\u00A0M", "12.500\u00A0M", "12\u00A0M"},
          Case{123'456'789, "123.4\u00A0M", "123.45\u00A0M", "123\u00A0M"}}) {
        EXPECT_EQ(Short(c.value), c.shortForm) << c.value;
        EXPECT_EQ(Long(c.value), c.longForm) << c.value;
        EXPECT_EQ(Compact(c.value), c.compact) << c.value;
    }
}

TEST(CashNotation, BandEdges) {
    EXPECT_EQ(Short(999.5), "999.5");  // below the first band: untagged, cut
    EXPECT_EQ(Short(12.3456), "12.34");
    EXPECT_EQ(Short(1000), "1.000\u00A0K");   // a threshold belongs to its own band
    EXPECT_EQ(Short(1e12), "1,000\u00A0B");   // the last band holds everything above it
    EXPECT_EQ(Short(-1234.5), "-1,23");  // negatives are below every band
    EXPECT_EQ(CashNotation::BandOf(5, kThresholds), -1);
    // Without bands nothing is scaled or tagged, and "5.000" just fits the width.
    EXPECT_EQ(CashNotation::ConvertCashToString(5, 5, {}, {}, "N3"), "5.000");
}

TEST(CashNotation, PowersOfTenWhenThePlayerChoosesThem) {
    using Caramora::Notation;
    struct Case {
        Notation notation;
        double value;
        const char *shortForm, *compact;
    };
    // Scientific keeps one digit before the point. Engineering uses exponents that are multiples
    // of three, so 1.234e46 becomes 12.34e45. The widths stay the same and the exponent is not
    // counted in them.
    const Case cases[] = {
        {Notation::Scientific, 1'234'567, "1.235e6", "1.2e6"},
        {Notation::Scientific, 12'500'000, "1.250e7", "1.2e7"},
        {Notation::Scientific, 1000, "1.000e3", "1e3"},  // an exact power of ten
        {Notation::Scientific, 1.23e45, "1.230e45", "1.2e45"},
        {Notation::Engineering, 1'234'567, "1.235e6", "1.2e6"},
        {Notation::Engineering, 123'456'789, "123.4e6", "123e6"},
        {Notation::Engineering, 1.234e46, "12.34e45", "12e45"},
        {Notation::Engineering, 999.5, "999.5", "999"},  // below the first band: as ever
        {Notation::Standard, 1'234'567, "1.235\u00A0M", "1.2\u00A0M"},
    };
    for (const Case& c : cases) {
        CashNotation::SetNotation(c.notation);
        EXPECT_EQ(Short(c.value), c.shortForm) << CashNotation::NameOf(c.notation) << " " << c.value;
        EXPECT_EQ(Compact(c.value), c.compact) << CashNotation::NameOf(c.notation) << " " << c.value;
    }
    // Later tests expect tags, so the shared notation must not stay on the last one tried.
    CashNotation::SetNotation(Notation::Standard);
}

TEST(CashNotation, NotationNamesRoundTripAndCycle) {
    using Caramora::Notation;
    for (Notation n : {Notation::Standard, Notation::Scientific, Notation::Engineering})
        EXPECT_EQ(CashNotation::FromName(CashNotation::NameOf(n)), n);
    // An unknown name falls back to the standard notation.
    EXPECT_EQ(CashNotation::FromName("Roman"), Notation::Standard);
    EXPECT_EQ(CashNotation::Next(Notation::Standard), Notation::Scientific);
    // The cycle wraps round after the last notation.
    EXPECT_EQ(CashNotation::Next(Notation::Engineering), Notation::Standard);
}
