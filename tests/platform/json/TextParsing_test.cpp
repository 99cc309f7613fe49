/*
 * Checks the functions that turn loose text into ints, longs, reals and bools, and the way reals
 * are written as text. Parsed wraps each TryParse function so that a refusal and a value can be
 * compared in one expression. The parsers share one manner: blanks around the text are allowed,
 * the rest must match as a whole, and a value out of range is refused instead of being clamped.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/json/Json.h"

using namespace Engine;

namespace {

// T is deduced from the function passed in, so the caller never names the type. An empty result
// means refused, which keeps a refusal apart from a parsed 0 or false.
template <class T> std::optional<T> Parsed(bool (*parse)(std::string_view, T&), std::string_view text) {
    T value{};
    if (!parse(text, value)) return std::nullopt;
    return value;
}

// Texts every number parser refuses.
const char* const Garbage[] = {"",    "   ", "abc",  "1a", "a1",  "1 2",       "1,000", "1,5", "--1",
                               "+-1", "- 1", "0x10", "1e", "inf", "-Infinity", "nan",   "NaN", "\xD9\xA1"};

TEST(TextParsingTest, IntegersAreDecimalWithSignAndBlanks) {
    EXPECT_EQ(Parsed(TryParseInt, "42"), 42);
    EXPECT_EQ(Parsed(TryParseInt, " \t-17\n"), -17);
    EXPECT_EQ(Parsed(TryParseInt, "+8"), 8);
    // Leading zeros do not switch to octal; the text is read in base ten.
    EXPECT_EQ(Parsed(TryParseInt, "007"), 7);
    EXPECT_EQ(Parsed(TryParseInt, "2147483647"), 2147483647);
    EXPECT_EQ(Parsed(TryParseInt, "-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(Parsed(TryParseInt, "2147483648"), std::nullopt);
    EXPECT_EQ(Parsed(TryParseInt, "2.5"), std::nullopt);
    EXPECT_EQ(Parsed(TryParseInt, "1e3"), std::nullopt);
    EXPECT_EQ(Parsed(TryParseLong, "9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    // JSON text turns this number into a real, but here there is no other kind to fall back on, so
    // it is refused.
    EXPECT_EQ(Parsed(TryParseLong, "9223372036854775808"), std::nullopt);
    EXPECT_EQ(Parsed(TryParseLong, "-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    // The list has both "1,000" and "1,5", so a comma is taken neither for grouping nor as a
    // decimal point. Empty and blank texts are refused too and do not read as 0.
    for (const char* text : Garbage) {
        EXPECT_EQ(Parsed(TryParseInt, text), std::nullopt) << text;
        EXPECT_EQ(Parsed(TryParseLong, text), std::nullopt) << text;
    }
}

TEST(TextParsingTest, RealsUseAPointAndAnOptionalExponent) {
    EXPECT_EQ(Parsed(TryParseDouble, "2.5"), 2.5);
    EXPECT_EQ(Parsed(TryParseDouble, " -0.125 "), -0.125);
    EXPECT_EQ(Parsed(TryParseDouble, "+.5"), 0.5);
    EXPECT_EQ(Parsed(TryParseDouble, "5."), 5.0);
    EXPECT_EQ(Parsed(TryParseDouble, "1E3"), 1000.0);
    EXPECT_EQ(Parsed(TryParseDouble, "1.5e-3"), 0.0015);
    EXPECT_EQ(Parsed(TryParseDouble, "7"), 7.0);
    EXPECT_EQ(Parsed(TryParseDouble, "0.1"), 0.1);
    EXPECT_EQ(Parsed(TryParseDouble, "1e400"), std::nullopt);
    // A number too small for the type is refused like one too large, and does not quietly become
    // 0.
    EXPECT_EQ(Parsed(TryParseDouble, "1e-400"), std::nullopt);
    EXPECT_EQ(Parsed(TryParseDouble, "."), std::nullopt);
    EXPECT_EQ(Parsed(TryParseFloat, "0.1"), 0.1f) << "rounded once, from the text";
    EXPECT_EQ(Parsed(TryParseFloat, "3.4028235e38"), std::numeric_limits<float>::max());
    EXPECT_EQ(Parsed(TryParseFloat, "3.5e38"), std::nullopt);
    // This would fit a double; the smallest float above zero is about 1.4e-45.
    EXPECT_EQ(Parsed(TryParseFloat, "1e-50"), std::nullopt);
    // The C library's strtod accepts "inf", "nan" and "0x10"; these parsers must not.
    for (const char* text : Garbage) {
        EXPECT_EQ(Parsed(TryParseDouble, text), std::nullopt) << text;
        EXPECT_EQ(Parsed(TryParseFloat, text), std::nullopt) << text;
    }
}

TEST(TextParsingTest, RealTextsReadBackToTheSameValue) {
    for (double value : {0.1, -1234.5678, 1e-300, 6.02214076e23, 1.0 / 3.0}) {
        auto back = Parsed(TryParseDouble, FormatDouble(value));
        ASSERT_TRUE(back) << FormatDouble(value);
        // Digits beyond the fifteenth are lost, so the check allows an error in proportion to the
        // value. One third is written as 0.333333333333333, about 3.3e-16 off, where 3.3e-15 is
        // allowed.
        EXPECT_NEAR(*back, value, std::fabs(value) * 1e-14) << "15 significant digits";
    }
}

TEST(TextParsingTest, BoolsAreTrueOrFalseInAnyCase) {
    EXPECT_EQ(Parsed(TryParseBool, "True"), true);
    EXPECT_EQ(Parsed(TryParseBool, "true"), true);
    EXPECT_EQ(Parsed(TryParseBool, " TRUE "), true);
    EXPECT_EQ(Parsed(TryParseBool, "False"), false);
    EXPECT_EQ(Parsed(TryParseBool, "\tfAlSe\r\n"), false);
    // "truee" and "t" show that neither a matching start nor a short form is enough, and digits do
    // not count as bools.
    for (const char* text : {"", "1", "0", "yes", "truee", "t", "True False"})
        EXPECT_EQ(Parsed(TryParseBool, text), std::nullopt) << text;
}

} // namespace
