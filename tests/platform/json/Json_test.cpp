/*
 * Checks the JSON layer that other code reads values through: parsing, the kind given to each
 * value, typed reads, and the text forms. Parse turns a literal into a Json value, and most tests
 * are tables of input and expected result run through one loop. Two rules run through them: a
 * typed read does not convert between kinds, apart from integers read as reals, and a refused call
 * leaves its output as it was.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/json/Json.h"

using namespace Engine;

namespace {

Json Parse(const std::string& text) {
    Json value;
    EXPECT_TRUE(TryParseJson(text, value)) << text;
    return value;
}

TEST(JsonTest, ParsedNumbersAreIntegersOnlyWhenWrittenWithoutFractionOrExponentAndFittingSixtyFourBits) {
    struct Case {
        const char* text;
        JsonKind kind;
    };
    // The kind follows the way a number is written, not its value, so 5.0 and 1e3 are Double
    // although both are whole. One step above the largest 64-bit integer the parse does not fail;
    // the number becomes a Double and may lose its last digits.
    const Case cases[] = {
        {"null", JsonKind::Null},
        {"true", JsonKind::Bool},
        {"5", JsonKind::Integer},
        {"-9223372036854775808", JsonKind::Integer},
        {"9223372036854775807", JsonKind::Integer},
        {"9223372036854775808", JsonKind::Double},
        {"5.0", JsonKind::Double},
        {"1e3", JsonKind::Double},
        {"\"5\"", JsonKind::String},
        {"[1, \"a\"]", JsonKind::List},
        {"{\"a\": 1}", JsonKind::Map},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KindOf(Parse(c.text)), c.kind) << c.text;
}

TEST(JsonTest, TypedReadsTakeOnlyTheirKindAndRange) {
    int i = -1;
    EXPECT_TRUE(TryGetInt(Parse("2147483647"), i));
    EXPECT_EQ(i, 2147483647);
    // This one parses as an Integer and is refused for its range, while 2.0 below is refused for
    // its kind although an int could hold it.
    EXPECT_FALSE(TryGetInt(Parse("2147483648"), i));
    EXPECT_FALSE(TryGetInt(Parse("2.0"), i));
    EXPECT_FALSE(TryGetInt(Parse("\"3\""), i));
    EXPECT_EQ(i, 2147483647) << "a refused read leaves the output alone";

    std::int64_t l = 0;
    EXPECT_TRUE(TryGetLong(Parse("9223372036854775807"), l));
    EXPECT_EQ(l, std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(TryGetLong(Parse("9223372036854775808"), l));

    double d = 0;
    EXPECT_TRUE(TryGetDouble(Parse("7"), d)) << "an integer reads as a double";
    EXPECT_EQ(d, 7.0);
    EXPECT_FALSE(TryGetDouble(Parse("true"), d));

    float f = 0;
    // Read as a double, this text lies slightly above the exact largest float, so a plain
    // comparison with that limit would refuse it. The check has to allow for rounding to the
    // nearest float; 3.5e38 is beyond that.
    EXPECT_TRUE(TryGetFloat(Parse("3.4028235e38"), f)) << "the largest float's own text";
    EXPECT_EQ(f, std::numeric_limits<float>::max());
    EXPECT_FALSE(TryGetFloat(Parse("3.5e38"), f));

    bool b = false;
    EXPECT_FALSE(TryGetBool(Parse("1"), b));
    std::string s;
    EXPECT_FALSE(TryGetString(Parse("null"), s));
}

TEST(JsonTest, TextFormsFollowTheValueKind) {
    struct Case {
        const char* json;
        const char* text;
    };
    // Strings come out without quotes and with escapes resolved, while strings inside a list keep
    // their quotes. Reals are cut to 15 significant digits, so 100.0 loses its point and the
    // digits of 3.14159265358979311 end at ...979. Bools are capitalised and null gives no text.
    const Case cases[] = {
        {"\"as is \\u00e9\"", "as is \xC3\xA9"},
        {"-42", "-42"},
        {"9223372036854775807", "9223372036854775807"},
        {"0.5", "0.5"},
        {"0.1", "0.1"},
        {"100.0", "100"},
        {"3.14159265358979311", "3.14159265358979"},
        {"1e20", "1e+20"},
        {"0.00001", "1e-05"},
        {"1234567890123456789.0", "1.23456789012346e+18"},
        {"true", "True"},
        {"false", "False"},
        {"null", ""},
        {"[1, \"a\"]", "[1,\"a\"]"},
        {"{\"b\": 1, \"a\": 2}", "{\"b\":1,\"a\":2}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToText(Parse(c.json)), c.text) << c.json;
}

TEST(JsonTest, MalformedTextIsRefusedWithoutThrowing) {
    using namespace std::string_literals;
    // The s suffix keeps the full length of a literal, so the zero byte in the "{}" case reaches
    // the parser. As a plain C string it would end there and pass as a valid empty map. The last
    // entry is balanced and fails only because it nests one level too deep.
    for (const std::string& text :
         {""s, "{"s, "{\"a\":}"s, "[1,]"s, "tru"s, "NaN"s, "{\"a\":1} x"s, "\"\xFF\""s, "{}\0{"s, "\"a\0\""s,
          "1e400"s, std::string(MaxJsonDepth + 1, '[') + std::string(MaxJsonDepth + 1, ']')}) {
        Json value = "kept";
        EXPECT_FALSE(TryParseJson(text, value)) << text;
        EXPECT_EQ(value, "kept");
    }
    // Brackets inside strings do not nest.
    Json value;
    // The string ends in an escaped quote before its real closing quote, so a depth count that
    // skips strings must skip escapes as well.
    EXPECT_TRUE(TryParseJson("[\"" + std::string(MaxJsonDepth + 1, '[') + "\\\"\"]", value));
}

TEST(JsonTest, MapsKeepTheirMembersInTheOrderWritten) {
    Json map = Parse("{\"z\": 1, \"a\": 2, \"m\": 3}");
    // A key added later goes to the end; sorting would put b before m.
    map["b"] = 4;
    EXPECT_EQ(map.dump(), "{\"z\":1,\"a\":2,\"m\":3,\"b\":4}");
}

TEST(JsonTest, FloatsAreWidenedToTheirShortestDecimalText) {
    // The values include a tiny subnormal and 16777217, which a float cannot hold and which is
    // already 16777216 when the loop sees it.
    for (float value : {0.1f, 1.0f / 3.0f, 1e-45f, -2.5e38f, 16777217.0f}) {
        Json written = ShortestDouble(value);
        float back = 0;
        ASSERT_TRUE(TryGetFloat(Parse(written.dump()), back));
        EXPECT_EQ(back, value);
    }
    // A plain cast to double would print as 0.10000000149011612.
    EXPECT_EQ(Json(ShortestDouble(0.1f)).dump(), "0.1");
    EXPECT_TRUE(std::isnan(ShortestDouble(std::numeric_limits<float>::quiet_NaN())));
}

} // namespace
