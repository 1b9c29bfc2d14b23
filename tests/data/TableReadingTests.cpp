// The reading conventions every loader relies on, and the number texts they accept.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "src/data/InvariantNumber.h"
#include "src/data/JsonRow.h"
#include "src/data/Rarity.h"

namespace Caramora {
namespace {

using nlohmann::json;

// A null cell counts as missing, just like a key that is not there. Text tells the caller so with
// an empty optional, while Int, Double and Bool fall back to zero or false, and a missing cell
// then looks the same as a real zero.
TEST(JsonRowTest, MissingCellsReadAsTheDefaults) {
    const json cells = json::parse(R"({"NAME": "x", "NULL": null})");
    const JsonRow row(cells);
    EXPECT_FALSE(row.Text("MISSING").has_value());
    EXPECT_FALSE(row.Text("NULL").has_value());
    EXPECT_EQ(row.Int("MISSING"), 0);
    EXPECT_EQ(row.Double("MISSING"), 0.0);
    EXPECT_FALSE(row.Bool("MISSING"));
    EXPECT_EQ(row.Enum("MISSING", Rarity::EPIC), Rarity::EPIC);
}

TEST(JsonRowTest, NumbersReadFromNumbersAndTexts) {
    const json cells = json::parse(R"({"I": 42, "IT": " -7 ", "F": 2.5, "FT": "1,250.5", "BAD": "12abc",
                                      "BIG": 3000000000, "E": 1e3})");
    const JsonRow row(cells);
    EXPECT_EQ(row.Int("I"), 42);
    // Blanks around a number in a text cell are ignored, and in 1,250.5 the comma is read as a
    // thousands separator, which gives 1250.5.
    EXPECT_EQ(row.Int("IT"), -7);
    EXPECT_EQ(row.Int("F"), 0) << "a whole-number column does not round a fraction";
    EXPECT_EQ(row.Int("BIG"), 0) << "outside the 32-bit range";
    // The whole text has to be a number. 12abc gives 0, not the 12 it starts with.
    EXPECT_EQ(row.Int("BAD"), 0);
    EXPECT_DOUBLE_EQ(row.Double("F"), 2.5);
    EXPECT_DOUBLE_EQ(row.Double("FT"), 1250.5);
    EXPECT_DOUBLE_EQ(row.Double("E"), 1000.0);
    EXPECT_EQ(row.Double("BAD"), 0.0);
    EXPECT_FLOAT_EQ(row.Float("F"), 2.5f);
    EXPECT_EQ(row.Text("I"), "42") << "a number in a text column reads as its text";
}

TEST(JsonRowTest, TruthValues) {
    // Each cell is a piece of raw JSON, so the inner quotes make the difference between the text
    // \"true\" and the truth value true. Among the texts, only the empty one and the spellings of
    // false read as false; \"0\" and \"yes\" both read as true.
    const struct {
        const char* cell;
        bool expected;
    } cases[] = {{R"("TRUE")", true},   {R"("true")", true}, {R"("False")", false},
                 {R"("FALSE")", false}, {R"("")", false},    {R"("yes")", true},
                 {R"("0")", true},      {"true", true},      {"false", false}};
    for (const auto& c : cases) {
        const json cells = json::parse(std::string(R"({"B": )") + c.cell + "}");
        EXPECT_EQ(JsonRow(cells).Bool("B"), c.expected) << c.cell;
    }
}

TEST(JsonRowTest, UnknownEnumerationTextTakesTheDefaultAndIsLogged) {
    const eng::CapturingLogSink log;
    const json cells = json::parse(R"({"R": " Rare ", "M": "Mythic"})");
    const JsonRow row(cells);
    // Blanks and letter case are ignored when matching, so \" Rare \" finds RARE without an error.
    EXPECT_EQ(row.Enum("R", Rarity::COMMON), Rarity::RARE);
    EXPECT_EQ(row.Enum("M", Rarity::COMMON), Rarity::COMMON);
    // The message quotes the cell's text and then the default that was used in its place.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Couldn't match string: Mythic to Enum: COMMON"));
}

TEST(InvariantNumberTest, AnyStyleAcceptsWhatTheSheetsWrite) {
    // An empty optional marks a text that is refused. Brackets and a trailing minus both negate,
    // so (6) gives -6 and 5- gives -5. A second point, an exponent without digits before it, a
    // lone sign, a leading comma and a percent sign are all refused.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12", 12},
        {" 12 ", 12},
        {"-3.5", -3.5},
        {"+4", 4},
        {"5-", -5},
        {"(6)", -6},
        {"1e3", 1000},
        {"2.5E-1", 0.25},
        {".5", 0.5},
        {"5.", 5},
        {"\xC2\xA4"
         "7",
         7},
        {"1,000", 1000},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1.2.3", std::nullopt},
        {"e5", std::nullopt},
        {"-", std::nullopt},
        {",5", std::nullopt},
        {"12%", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(InvariantNumber::ParseAny(c.text), c.value) << c.text;
    EXPECT_TRUE(std::isinf(*InvariantNumber::ParseAny("-Infinity")));
    // NaN is not equal even to itself, so it cannot go through the equality check of the table
    // above.
    EXPECT_TRUE(std::isnan(*InvariantNumber::ParseAny("NaN")));
}

TEST(InvariantNumberTest, FloatAndIntegerStylesAreStricter) {
    // ParseFloat refuses the trailing minus and the brackets that ParseAny accepts, but it still
    // takes outer blanks and thousands commas.
    EXPECT_EQ(InvariantNumber::ParseFloat("5-"), std::nullopt);
    EXPECT_EQ(InvariantNumber::ParseFloat("(6)"), std::nullopt);
    EXPECT_EQ(InvariantNumber::ParseFloat(" 1,234.5 "), 1234.5);
    EXPECT_EQ(InvariantNumber::ParseInteger("2147483647"), 2147483647);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so the
    // plain literal would have a wider type. One above the highest int is refused instead of
    // wrapping round.
    EXPECT_EQ(InvariantNumber::ParseInteger("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(InvariantNumber::ParseInteger("2147483648"), std::nullopt);
    // A point or an exponent is refused even where the value is whole, as in 1.0 and 1e3.
    EXPECT_EQ(InvariantNumber::ParseInteger("1.0"), std::nullopt);
    EXPECT_EQ(InvariantNumber::ParseInteger("1e3"), std::nullopt);
}

TEST(InvariantNumberTest, JsonNumbersKeepTheirTextOthersAreRewritten) {
    EXPECT_EQ(InvariantNumber::ToJsonNumber("12"), "12");
    EXPECT_EQ(InvariantNumber::ToJsonNumber("0.125"), "0.125");
    EXPECT_EQ(InvariantNumber::ToJsonNumber(" 3 "), "3");
    EXPECT_EQ(InvariantNumber::ToJsonNumber("+5"), "5");
    EXPECT_EQ(InvariantNumber::ToJsonNumber(".5"), "0.5");
    // JSON forbids leading zeros, so 007 is rewritten as 7, while 0.125 is already valid and keeps
    // its text.
    EXPECT_EQ(InvariantNumber::ToJsonNumber("007"), "7");
    EXPECT_EQ(InvariantNumber::ToJsonNumber("(2)"), "-2");
    // ParseAny does read infinity as a number, but JSON has no way to write it, so the answer is
    // the same as for a plain word.
    EXPECT_EQ(InvariantNumber::ToJsonNumber("Infinity"), std::nullopt);
    EXPECT_EQ(InvariantNumber::ToJsonNumber("word"), std::nullopt);
}

}  // namespace
}  // namespace Caramora
