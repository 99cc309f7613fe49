/*
 * Reads JSON text into one record that holds a field of each supported kind, writes it back, and
 * compares values, error messages and output text. The record lists its fields in a Fields
 * template, and the same list serves reader and writer, so a key has the same spelling in both
 * directions. Read wraps parsing, the field reader and the error context, and returns an empty
 * string on success. The tests cover accepted forms, rejected forms and exact round trips.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "platform/reflection/FieldReader.h"
#include "platform/reflection/FieldWriter.h"
#include "platform/reflection/Reflect.h"

using namespace Engine;
using namespace Engine::Reflection;

namespace {

// The values have gaps, so mixing up a value with its position in the list would show: Salty is 3,
// not 1.
enum class Flavour { Plain = 0, Salty = 3, Sweet = 7 };
TOV_ENUM(Flavour, {"Plain", Flavour::Plain}, {"Salty", Flavour::Salty}, {"Sweet", Flavour::Sweet});
// Has no TOV_ENUM on purpose: an enum without names is read and written as its number.
enum class Unnamed { A, B };

struct Inner {
    int count = 0;
    std::vector<float> weights;
    template <class V> void Fields(V& v) {
        v("count", count);
        v("weights", weights);
    }
};

/// A record in the static form JSON records use.
struct Pair {
    std::string key;
    double value = 0;
    // Self is deduced, so one static function serves a const record for writing and a mutable one
    // for reading.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("key", self.key);
        field("value", self.value);
    }
};

struct Everything {
    bool flag = false;
    int number = 0;
    std::int64_t big = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    Flavour flavour = Flavour::Plain;
    Unnamed unnamed = Unnamed::A;
    glm::vec2 size{0};
    glm::vec3 offset{0};
    glm::vec4 plane{0};
    // The glm constructor takes w first, so this is the identity rotation. The file form puts w
    // last.
    glm::quat turn{1, 0, 0, 0};
    Color tint;
    AnimationCurve curve;
    std::vector<int> numbers;
    // Elements of vector<bool> are proxies, not bool references, so this field covers a case that
    // the other vectors don't.
    std::vector<bool> switches;
    std::vector<Inner> inners;
    Inner inner;
    Pair pair;

    // A key that is not listed here is an error when read, not ignored; a listed key may be left
    // out.
    template <class V> void Fields(V& v) {
        v("flag", flag);
        v("number", number);
        v("big", big);
        v("speed", speed);
        v("precise", precise);
        v("label", label);
        v("flavour", flavour);
        v("unnamed", unnamed);
        v("size", size);
        v("offset", offset);
        v("plane", plane);
        v("turn", turn);
        v("tint", tint);
        v("curve", curve);
        v("numbers", numbers);
        v("switches", switches);
        v("inners", inners);
        v("inner", inner);
        v("pair", pair);
    }
};

// The writer needs a context to describe object references. No record here holds one, so the "?"
// should not turn up in any output.
class NoReferences final : public WriteContext {
public:
    Json DescribeReference(const Object&) const override { return "?"; }
};

/// Reads text into the record; the error (empty on success).
std::string Read(const std::string& text, Everything& out) {
    // The file name given here and the "fields" place below form the start of each message, as in
    // "test.json: fields.speed: ...".
    ReadContext context("test.json");
    ReadFields(Json::parse(text), out, FieldPlace("fields"), context);
    return context.error();
}

TEST(FieldValues, EveryPlainKindReadsFromItsFileForm) {
    Everything e;
    // The value of "big" is 2^53 + 1, which a double cannot hold; it would become 9007199254740992
    // if it passed through one. The curve's "Infinity" is a string because JSON has no number for
    // it.
    std::string error = Read(R"({
        "flag": true, "number": -7, "big": 9007199254740993, "speed": 2.5, "precise": 0.1,
        "label": "glass", "flavour": "Sweet", "unnamed": 1,
        "size": [1, 2], "offset": [0, 0.5, 4], "plane": [1, 2, 3, 4], "turn": [0, 90, 0],
        "tint": "#FF800040",
        "curve": {"Keyframes": [{"Time": 0, "Value": 1, "InTangent": 0, "OutTangent": 0, "TangentMode": 0}, {"Time": 1, "Value": 12, "InTangent": 3, "OutTangent": "Infinity", "TangentMode": 2}],
                  "PreWrapMode": 2, "PostWrapMode": 4},
        "numbers": [3, 1, 2], "switches": [true, false, true],
        "inners": [{"count": 1}, {"count": 2, "weights": [0.25]}],
        "inner": {"weights": [1, 2]}, "pair": {"key": "k", "value": 1e300}
    })",
                             e);
    ASSERT_EQ(error, "");
    EXPECT_TRUE(e.flag);
    EXPECT_EQ(e.number, -7);
    EXPECT_EQ(e.big, 9007199254740993LL);
    EXPECT_EQ(e.speed, 2.5f);
    EXPECT_EQ(e.precise, 0.1);
    EXPECT_EQ(e.label, "glass");
    EXPECT_EQ(e.flavour, Flavour::Sweet);
    EXPECT_EQ(e.unnamed, Unnamed::B);
    EXPECT_EQ(e.size, glm::vec2(1, 2));
    EXPECT_EQ(e.offset, glm::vec3(0, 0.5f, 4));
    EXPECT_EQ(e.plane, glm::vec4(1, 2, 3, 4));
    // Three numbers are Euler angles in degrees: 90 about y carries +z onto +x. The check rotates
    // a vector instead of comparing components, so rounding and the sign of the quaternion don't
    // matter.
    glm::vec3 turned = e.turn * glm::vec3(0, 0, 1);
    EXPECT_NEAR(turned.x, 1, 1e-6);
    EXPECT_NEAR(turned.z, 0, 1e-6);
    EXPECT_NEAR(e.tint.r, 1, 1e-6);
    // The digits are in RGBA order: in "#FF800040" the green 80 is 128 and the alpha 40 is 64,
    // both out of 255.
    EXPECT_NEAR(e.tint.g, 128 / 255.0, 1e-6);
    EXPECT_NEAR(e.tint.a, 64 / 255.0, 1e-6);
    ASSERT_EQ(e.curve.length(), 2);
    EXPECT_EQ(e.curve[1].value, 12);
    EXPECT_EQ(e.curve[1].inTangent, 3);
    EXPECT_TRUE(std::isinf(e.curve[1].outTangent));
    EXPECT_EQ(e.curve[1].tangentMode, 2);
    EXPECT_EQ(e.curve.preWrapMode, WrapMode::Loop);
    EXPECT_EQ(e.curve.postWrapMode, WrapMode::PingPong);
    EXPECT_EQ(e.numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(e.switches, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(e.inners.size(), 2u);
    EXPECT_EQ(e.inners[1].count, 2);
    EXPECT_EQ(e.inners[1].weights, (std::vector<float>{0.25f}));
    EXPECT_EQ(e.inner.weights, (std::vector<float>{1, 2}));
    EXPECT_EQ(e.pair.value, 1e300);
}

TEST(FieldValues, LeftOutFieldsKeepTheirValuesAndAlternativeFormsRead) {
    Everything e;
    e.number = 42;
    // Four numbers for "turn" are a quaternion as x, y, z, w, where three would be angles. [0, 0,
    // 0, 2] has length 2 and is scaled to w = 1. A colour of three numbers gets alpha 1, and an
    // enum with names also accepts its number.
    ASSERT_EQ(
        Read(R"({"flavour": 3, "turn": [0, 0, 0, 2], "tint": [0.5, 0.5, 0.5], "speed": "-Infinity"})", e),
        "");
    EXPECT_EQ(e.number, 42);
    EXPECT_EQ(e.flavour, Flavour::Salty);
    EXPECT_EQ(e.turn, glm::quat(1, 0, 0, 0)); // normalized
    EXPECT_EQ(e.tint, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(e.speed, -std::numeric_limits<float>::infinity());
}

TEST(FieldValues, AValueOfTheWrongKindIsRejectedWithItsPlace) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text is valid JSON with a fault for the reader to find, and the whole message is
    // compared, including the place. 3000000000 is above the int limit of 2147483647, and 1e39
    // fits a double but not a float, whose limit is about 3.4e38. Inside a curve the place stops
    // at "fields.curve" and the key's position follows as part of the message. Missing members are
    // reported one at a time: a key with just "Time" names "Value", and adding that moves the
    // error on to "InTangent".
    const Case cases[] = {
        {R"({"speed": "fast"})", "test.json: fields.speed: expected a number"},
        {R"({"number": 1.5})", "test.json: fields.number: expected a whole number"},
        {R"({"number": 3000000000})", "test.json: fields.number: the number is out of range"},
        {R"({"speed": 1e39})", "test.json: fields.speed: the number is out of range"},
        {R"({"flag": 1})", "test.json: fields.flag: expected true or false"},
        {R"({"label": 5})", "test.json: fields.label: expected a string"},
        {R"({"flavour": "Sour"})",
         "test.json: fields.flavour: unknown value \"Sour\" (known: Plain, Salty, Sweet)"},
        {R"({"unnamed": "B"})", "test.json: fields.unnamed: this enum has no names; write its number"},
        {R"({"offset": [1, 2]})", "test.json: fields.offset: expected an array of 3 numbers"},
        {R"({"turn": [0, 0, 0, 0]})", "test.json: fields.turn: a rotation quaternion must not be zero"},
        {R"({"tint": "#12345"})",
         "test.json: fields.tint: expected a colour: [r, g, b, a] or \"#RRGGBB(AA)\""},
        {R"({"numbers": [1, "2"]})", "test.json: fields.numbers[1]: expected a whole number"},
        {R"({"inners": [{}, {"count": 1, "colour": 2}]})",
         "test.json: fields.inners[1].colour: unknown field"},
        {R"({"inner": [1]})", "test.json: fields.inner: expected an object"},
        {R"({"curve": {"Keyframes": [{"Time": 0}]}})",
         "test.json: fields.curve: Keyframes[0]: \"Value\" is missing"},
        {R"({"curve": {"Keyframes": [{"Time": 0, "Value": 1}]}})",
         "test.json: fields.curve: Keyframes[0]: \"InTangent\" is missing"},
        {R"({"curve": {"Keyframes": [{"Time": 0, "Value": "Infinity", "InTangent": 0, "OutTangent": 0, "TangentMode": 0}]}})",
         "test.json: fields.curve: Keyframes[0]: Value: expected a finite number"},
        {R"({"curve": {"Keyframes": [{"Time": 1, "Value": 0, "InTangent": 0, "OutTangent": 0, "TangentMode": 0},
                                     {"Time": 1, "Value": 2, "InTangent": 0, "OutTangent": 0, "TangentMode": 0}]}})",
         "test.json: fields.curve: Keyframes[1]: a key needs a finite time of its own"},
        {R"({"curve": {"Keyframes": [], "PreWrapMode": 8}})",
         "test.json: fields.curve: \"PostWrapMode\" is missing"},
        {R"({"curve": {"Keyframes": [], "PreWrapMode": 8, "PostWrapMode": 3}})",
         "test.json: fields.curve: PostWrapMode: expected a wrap mode: 0, 1, 2, 4 or 8"},
        {R"({"sped": 2})", "test.json: fields.sped: unknown field"},
    };
    for (const Case& c : cases) {
        // A new record for each case, so nothing a failed read has already stored reaches the next
        // one.
        Everything e;
        EXPECT_EQ(Read(c.text, e), c.error) << c.text;
    }
}

TEST(FieldValues, WritingGivesTheFileFormBackExactly) {
    Everything e;
    ASSERT_EQ(Read(R"({"speed": 0.1, "precise": "NaN", "flavour": 7, "unnamed": 1, "turn": [0, 0, 0.6, 0.8],
                       "curve": {"Keyframes": [{"Time": 0, "Value": 1, "InTangent": "-Infinity", "OutTangent": 0,
                                                 "TangentMode": 0}], "PreWrapMode": 8, "PostWrapMode": 8},
                       "switches": [false, true], "inners": [{"count": 4, "weights": [0.3]}]})",
                   e),
              "");
    Json written = WriteFields(e, NoReferences());
    // The float nearest 0.1 is 0.10000000149... when widened to double. Getting "0.1" back means
    // the writer uses the shortest digits that identify the float.
    EXPECT_EQ(written["speed"].dump(), "0.1");
    EXPECT_EQ(written["precise"], "NaN");
    // Read as the number 7 but written by name: the writer prefers the name where the enum has
    // one.
    EXPECT_EQ(written["flavour"], "Sweet");
    EXPECT_EQ(written["unnamed"], 1);
    // Rotations are written as quaternions, not angles. The input already has length 1 (0.36 +
    // 0.64), so normalizing leaves the digits as they were.
    EXPECT_EQ(written["turn"].dump(), "[0.0,0.0,0.6,0.8]");
    // Comparing the text fixes the member order too: "Value" comes first and "Time" fourth,
    // although the input began with "Time".
    EXPECT_EQ(
        written["curve"].dump(),
        R"({"Keyframes":[{"Value":1.0,"InTangent":"-Infinity","OutTangent":0.0,"Time":0.0,"TangentMode":0}],)"
        R"("PreWrapMode":8,"PostWrapMode":8})");
    EXPECT_EQ(written["inners"].dump(), R"([{"count":4,"weights":[0.3]}])");

    // The second pass compares text, not fields, because "precise" is NaN and never equals itself.
    Everything again;
    ASSERT_EQ(Read(written.dump(), again), "");
    EXPECT_EQ(WriteFields(again, NoReferences()).dump(), written.dump());
}

TEST(FieldValues, RotationsReadBackExactlyAsTheyWereWritten) {
    const glm::vec3 angles[] = {
        {0, 37, 0}, {10, 20, 30}, {-45, 135, 90}, {89.9f, 0.1f, -170}, {33.3f, 66.6f, 99.9f}};
    for (const glm::vec3& euler : angles) {
        // The x angles all differ, so x alone tells which rotation failed.
        SCOPED_TRACE(euler.x);
        Everything e;
        e.turn = Quaternion::Euler(euler.x, euler.y, euler.z);
        Everything again;
        ASSERT_EQ(Read(WriteFields(e, NoReferences()).dump(), again), "");
        // Compares the bits, so a change in the last digit, such as normalizing again on reading
        // could cause, fails here where a tolerance would hide it.
        EXPECT_EQ(std::memcmp(&again.turn, &e.turn, sizeof e.turn), 0)
            << again.turn.x << " " << again.turn.y << " " << again.turn.z << " " << again.turn.w;
    }
}

} // namespace
